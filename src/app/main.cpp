#include "app/ui/Application.h"

int main(int argc, char** argv)
{
    return runZommel(argc, argv);
}

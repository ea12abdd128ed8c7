#include "progress/NoProgressStore.h"

NoProgressStore& NoProgressStore::instance()
{
    static NoProgressStore none;
    return none;
}

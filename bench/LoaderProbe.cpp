// A program that only links its libraries and makes the application object: what the dynamic
// loader spends on them is the whole of its start-up.
#include <QApplication>
#ifdef WITH_SQL
#include <QSqlDatabase>
#endif
#ifdef WITH_CHARTS
#include <QChart>
#endif

int main(int argc, char** argv)
{
    // A symbol from each library, so that the linker keeps it.
#ifdef WITH_SQL
    [[maybe_unused]] volatile auto drivers = &QSqlDatabase::drivers;
#endif
#ifdef WITH_CHARTS
    [[maybe_unused]] volatile auto chart = &QChart::staticMetaObject;
#endif
    QApplication app(argc, argv);
    return 0;
}

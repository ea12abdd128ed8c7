// Writes the progress tables as a psql script for the class server, from the same migrations
// the program runs on its own database. The setup script runs it in one transaction; run
// again after an update, it adds only the steps the server lacks.
#include "progress/ProgressSchema.h"

#include <cstdlib>
#include <fstream>
#include <string>

// argv[1]: the file to write; argv[2], for the tests of an upgrade: the last version to write.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    const int last = argc == 3 ? std::atoi(argv[2]) : progressSchemaVersion();
    if (last < 1 || last > progressSchemaVersion())
        return 2;
    std::string out =
        "-- The progress tables of ZOMMEL for PostgreSQL, made by zommel_server_schema from the\n"
        "-- program's migrations. For psql: zommel-server-setup runs it in one transaction.\n"
        "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);\n"
        "LOCK TABLE schema_version IN EXCLUSIVE MODE;\n"
        "SELECT COALESCE(MAX(version), 0) AS zommel_found FROM schema_version \\gset\n";
    for (const SchemaMigration& step : progressMigrations()) {
        if (step.version > last)
            break;
        out += "\n-- Version " + std::to_string(step.version) + "\n";
        out +=
            "SELECT :zommel_found < " + std::to_string(step.version) + " AS zommel_step \\gset\n";
        out += "\\if :zommel_step\n";
        for (const std::string& statement : step.statements)
            out += statement + ";\n";
        out += "\\endif\n";
    }
    const std::string latest = std::to_string(last);
    out += "\nSELECT :zommel_found < " + latest +
           " AS zommel_step \\gset\n"
           "\\if :zommel_step\n"
           "DELETE FROM schema_version;\n"
           "INSERT INTO schema_version (version) VALUES (" +
           latest +
           ");\n"
           "\\endif\n";
    // Exercises go to the server as they are played, before their series has ended and may
    // go: the server keeps no link from an exercise to its series (a child's rows still go
    // with the child). Run every time, so that a server set up before loses it too.
    out += "\n-- Exercises arrive before their series\n"
           "DO $$\n"
           "DECLARE link name;\n"
           "BEGIN\n"
           "  FOR link IN SELECT conname FROM pg_constraint WHERE contype = 'f'\n"
           "      AND conrelid = 'exercise'::regclass AND confrelid = 'series'::regclass LOOP\n"
           "    EXECUTE format('ALTER TABLE exercise DROP CONSTRAINT %I', link);\n"
           "  END LOOP;\n"
           "END $$;\n";
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    return file ? 0 : 1;
}

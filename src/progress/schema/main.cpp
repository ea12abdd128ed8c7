// Writes the progress tables as a psql script for the class server, from the same migrations
// the program runs on its own database. The setup script runs it in one transaction; run
// again after an update, it adds only the steps the server lacks.
#include "progress/ProgressSchema.h"

#include <fstream>
#include <string>

// argv[1]: the file to write.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::string out =
        "-- The progress tables of ZOMMEL for PostgreSQL, made by zommel_server_schema from the\n"
        "-- program's migrations. For psql: zommel-server-setup runs it in one transaction.\n"
        "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);\n"
        "LOCK TABLE schema_version IN EXCLUSIVE MODE;\n"
        "SELECT COALESCE(MAX(version), 0) AS zommel_found FROM schema_version \\gset\n";
    for (const SchemaMigration& step : progressMigrations()) {
        out += "\n-- Version " + std::to_string(step.version) + "\n";
        out +=
            "SELECT :zommel_found < " + std::to_string(step.version) + " AS zommel_step \\gset\n";
        out += "\\if :zommel_step\n";
        for (const std::string& statement : step.statements)
            out += statement + ";\n";
        out += "\\endif\n";
    }
    const std::string latest = std::to_string(progressSchemaVersion());
    out += "\nSELECT :zommel_found < " + latest +
           " AS zommel_step \\gset\n"
           "\\if :zommel_step\n"
           "DELETE FROM schema_version;\n"
           "INSERT INTO schema_version (version) VALUES (" +
           latest +
           ");\n"
           "\\endif\n";
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    return file ? 0 : 1;
}

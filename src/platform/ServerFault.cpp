#include "platform/ServerFault.h"

namespace {
bool has(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}
} // namespace

ServerFault classifyServerError(std::string_view text)
{
    if (has(text, "password authentication failed") || has(text, "no password supplied") ||
        has(text, "role \"") || has(text, "pg_hba.conf") ||
        has(text, "permission denied for database"))
        return ServerFault::WrongLogin;
    if (has(text, "could not translate host name") || has(text, "Name or service not known"))
        return ServerFault::UnknownHost;
    if (has(text, "SSL SYSCALL"))
        return ServerFault::Unreachable;
    if (has(text, "does not support SSL") || has(text, "SSL error") || has(text, "certificate"))
        return ServerFault::TlsRefused;
    if ((has(text, "database \"") && has(text, "does not exist")) ||
        (has(text, "relation \"") && has(text, "does not exist")) ||
        has(text, "permission denied for table") || has(text, "permission denied for schema") ||
        // A server set up by an older setup script still wants a series before its exercises.
        has(text, "violates foreign key constraint"))
        return ServerFault::NotSetUp;
    if (has(text, "Connection refused") || has(text, "timeout expired") ||
        has(text, "server closed the connection") || has(text, "No route to host") ||
        has(text, "Network is unreachable") || has(text, "the database system is") ||
        has(text, "No such file or directory") || has(text, "terminating connection") ||
        has(text, "connection to server") || has(text, "no connection to the server"))
        return ServerFault::Unreachable;
    return ServerFault::Other;
}

bool needsTelling(ServerFault fault)
{
    return fault != ServerFault::None && fault != ServerFault::Unreachable &&
           fault != ServerFault::LocalUnreadable;
}

std::string serverFaultMessage(ServerFault fault, std::string_view host)
{
    // For a bad setting, `host` is the reason the setting was refused.
    const std::string server =
        host.empty() ? "de klassenserver" : "de klassenserver " + std::string(host);
    const std::string after = " Er kan gewoon verder worden gespeeld: de oefeningen blijven op "
                              "deze computer bewaard en gaan later naar de server.";
    switch (fault) {
    case ServerFault::WrongLogin:
        return "ZOMMEL mag niet aanmelden bij " + server +
               ": de gebruiker of het wachtwoord (in ~/.pgpass) klopt niet." + after;
    case ServerFault::UnknownHost:
        return "ZOMMEL kent de naam van " + server + " niet." + after;
    case ServerFault::TlsRefused:
        return "ZOMMEL wil met " + server +
               " alleen versleuteld (TLS) praten, maar de server biedt dat niet." + after;
    case ServerFault::NotSetUp:
        return "Op " + server +
               " is de database voor ZOMMEL nog niet (of niet helemaal) ingericht." + after;
    case ServerFault::BadSetting:
        return std::string(host) + after;
    case ServerFault::Other:
        return "ZOMMEL kan " + server + " nu niet gebruiken." + after;
    case ServerFault::None:
    case ServerFault::Unreachable:
    case ServerFault::LocalUnreadable:
        break;
    }
    return {};
}

/*
 * Turns a fault from the class server connection into the Dutch sentence an adult reads.
 * needsTelling() decides whether there is anything to say, and serverFaultMessage() builds the
 * text from a shared server name, a cause and an optional reassurance. Both are pure functions
 * without shared state, so any thread may call them.
 */
#include "classserver/ServerFault.h"

// Lists the silent faults, so a new enumerator counts as worth telling until it is added here; it
// then needs its own text below, or the message comes out empty.
bool needsTelling(ServerFault fault)
{
    return fault != ServerFault::None && fault != ServerFault::Unreachable &&
           fault != ServerFault::LocalUnreadable;
}

std::string serverFaultMessage(ServerFault fault, std::string_view host, bool computer)
{
    // For a bad setting, `host` is the reason the setting was refused.
    const std::string server =
        host.empty() ? "de klassenserver" : "de klassenserver " + std::string(host);
    // For sentences that open with the server: `server` begins with "de" in both forms, so
    // replacing one letter is enough ("de klassenserver x" becomes "De klassenserver x").
    const std::string atStart = "D" + server.substr(1);
    // Starts with a space because it is glued on behind the full stop of each message.
    const std::string after = computer
                                  ? " Er kan gewoon verder worden gespeeld: de oefeningen blijven "
                                    "op deze computer bewaard en gaan later naar de server."
                                  : "";
    const std::string login = computer ? "de gebruiker of het wachtwoord (in ~/.pgpass)"
                                       : "de naam of het wachtwoord van de leerkracht";
    switch (fault) {
    case ServerFault::WrongLogin:
        return "ZOMMEL mag niet aanmelden bij " + server + ": " + login + " klopt niet." + after;
    case ServerFault::UnknownHost:
        return "ZOMMEL kent de naam van " + server + " niet." + after;
    case ServerFault::TlsRefused:
        return "ZOMMEL wil met " + server +
               " alleen versleuteld (TLS) praten, maar de server biedt dat niet." + after;
    case ServerFault::CertificateNotForHost:
        return "Het certificaat van " + server +
               " is niet voor deze servernaam uitgegeven; ZOMMEL vertrouwt de verbinding niet." +
               after;
    case ServerFault::CaMissing:
        return "ZOMMEL kan het certificaat van " + server +
               " niet controleren: het CA-certificaat (~/.postgresql/root.crt) ontbreekt of "
               "past niet." +
               after;
    case ServerFault::TooManyConnections:
        return atStart + " heeft nu te veel verbindingen en laat ZOMMEL niet toe." + after;
    // Also covers an older table version and rows whose parents are still missing after a recheck
    // and a second try.
    case ServerFault::NotSetUp:
        return "Op " + server +
               " is de database voor ZOMMEL nog niet (of niet helemaal) ingericht; laat de "
               "beheerder zommel-server-setup draaien." +
               after;
    case ServerFault::ServerNewer:
        return atStart + " is ingericht door een nieuwere ZOMMEL: werk ZOMMEL bij." + after;
    case ServerFault::NotPostgres:
        return "Op het adres van " + server +
               " antwoordt iets anders dan een PostgreSQL-server; kijk het adres na." + after;
    case ServerFault::BadSetting:
        // The reason is already a whole sentence, so `server`, which here wraps that reason, must
        // not be used.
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

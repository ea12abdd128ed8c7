#pragma once

#include <functional>
#include <string>
#include <string_view>

// Why the class server is not used right now. Unreachable is the ordinary case of a network
// or a server that is down: the exercises wait on this computer and go later, without a word.
// The others need an adult and are said once per run.
enum class ServerFault {
    None,
    Unreachable,
    WrongLogin,
    UnknownHost,
    TlsRefused,            // the server offers no TLS
    CertificateNotForHost, // its certificate names another host
    CaMissing,             // no (fitting) CA certificate on this computer to check it by
    TooManyConnections,
    NotSetUp,
    ServerNewer, // set up by a newer ZOMMEL than this one
    NotPostgres, // something else answers at the address
    BadSetting,
    Other,
    // This computer's own database could not be read; its store tells about that itself.
    LocalUnreadable,
};

// Whether the fault is worth telling the adult about (all but None, Unreachable and
// LocalUnreadable).
bool needsTelling(ServerFault fault);

// The Dutch message for a fault that needs telling; it never holds a password. For
// BadSetting, `host` is the reason the setting was refused (chooseServerAddress's error).
// computer: the message is about this computer's sending (the exercises wait here), not
// about a teacher's login.
std::string serverFaultMessage(ServerFault fault, std::string_view host, bool computer = true);

// Where a message for the adults goes (the parent's view shows them); never a box over the
// child's game.
using ServerNotes = std::function<void(const std::string&)>;

constexpr const char* kServerFaultTitle = "Klassenserver";

#pragma once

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
    TlsRefused,
    NotSetUp,
    BadSetting,
    Other,
    // This computer's own database could not be read; its store tells about that itself.
    LocalUnreadable,
};

// From the text libpq and the server give (in English; a translated text counts as Other).
ServerFault classifyServerError(std::string_view text);

// Whether the fault is worth telling the adult about (all but None, Unreachable and
// LocalUnreadable).
bool needsTelling(ServerFault fault);

// The Dutch message for a fault that needs telling; it never holds a password. For
// BadSetting, `host` is the reason the setting was refused (chooseServerAddress's error).
std::string serverFaultMessage(ServerFault fault, std::string_view host);

constexpr const char* kServerFaultTitle = "Klassenserver";

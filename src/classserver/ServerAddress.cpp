/*
 * Turns the server setting, a PostgreSQL URI plus separate TLS texts, into a ServerAddress or a
 * Dutch message an adult can read. chooseServerAddress takes the first URI that is set, has
 * parseServerUri cut it into fields, and then raises the TLS mode where a setting asks for more.
 * The small helpers decode escapes and numbers and return nothing on bad input, which the callers
 * turn into a failure naming the part at fault. No state is kept and no connection is made.
 */
#include "classserver/ServerAddress.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Turns escapes into bytes, so "a%20b" becomes "a b"; a plus sign stays a plus sign. An escape cut
// off by the end of the text, as in "ab%4", makes the whole text unreadable.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        int value = 0;
        // from_chars stops at the first character that does not fit: "%4g" gives 4 with end on the
        // g, so end has to be compared as well as ec.
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (ec != std::errc() || end != text.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    // A NUL would cut the text short inside libpq.
    if (out.find('\0') != std::string::npos)
        return std::nullopt;
    return out;
}

// The whole text must be the number: "5432x" leaves end short, empty text sets ec, and 70000 fits
// an int but fails the range.
std::optional<int> portNumber(std::string_view text)
{
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

ServerAddressResult failure(std::string why)
{
    return {std::nullopt, "De serverinstelling klopt niet: " + std::move(why)};
}

// Comparing ranks works only while TlsMode lists its values from weakest to strictest.
int rank(TlsMode mode)
{
    return static_cast<int>(mode);
}

} // namespace

// Matches exactly, in lower case. libpq's weaker modes "disable" and "allow" are not accepted, so
// callers report them as errors.
std::optional<TlsMode> tlsModeFromText(std::string_view text)
{
    if (text == "prefer")
        return TlsMode::Prefer;
    if (text == "require")
        return TlsMode::Require;
    if (text == "verify-ca")
        return TlsMode::VerifyCa;
    if (text == "verify-full")
        return TlsMode::VerifyFull;
    return std::nullopt;
}

const char* sslModeName(TlsMode mode)
{
    switch (mode) {
    case TlsMode::Prefer:
        return "prefer";
    case TlsMode::Require:
        return "require";
    case TlsMode::VerifyCa:
        return "verify-ca";
    case TlsMode::VerifyFull:
        return "verify-full";
    }
    return "prefer";
}

ServerAddressResult parseServerUri(std::string_view uri)
{
    std::string_view rest;
    for (const std::string_view scheme : {"postgresql://", "postgres://"}) {
        if (uri.substr(0, scheme.size()) == scheme)
            rest = uri.substr(scheme.size());
    }
    if (rest.data() == nullptr)
        return failure("het adres begint niet met postgresql://.");

    ServerAddress address;
    std::string_view query;
    // The query goes first, so that a slash or an @ inside one of its values, as in
    // "?host=/run/pg", is not taken for a separator.
    if (const auto mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    std::string_view path;
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
        path = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
    }
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        std::string_view login = rest.substr(0, at);
        // A password written here is never used: it would sit in a file or an environment
        // that others can read.
        login = login.substr(0, login.find(':'));
        const auto user = percentDecoded(login);
        if (!user)
            return failure("de gebruikersnaam is onleesbaar.");
        address.user = *user;
        rest = rest.substr(at + 1);
    }
    std::string_view hostPart = rest;
    std::string_view portPart;
    // Brackets keep an IPv6 address's own colons apart from the port's: "[::1]:5433" gives host
    // ::1 and port 5433.
    if (!hostPart.empty() && hostPart.front() == '[') {
        const auto close = hostPart.find(']');
        if (close == std::string_view::npos)
            return failure("het serveradres is onleesbaar.");
        portPart = hostPart.substr(close + 1);
        hostPart = hostPart.substr(1, close - 1);
        if (!portPart.empty() && portPart.front() != ':')
            return failure("het serveradres is onleesbaar.");
        if (!portPart.empty())
            portPart.remove_prefix(1);
    } else if (const auto colon = hostPart.rfind(':'); colon != std::string_view::npos) {
        portPart = hostPart.substr(colon + 1);
        hostPart = hostPart.substr(0, colon);
    }
    if (hostPart.find(',') != std::string_view::npos)
        return failure("er kan maar één server worden genoemd.");
    const auto host = percentDecoded(hostPart);
    if (!host)
        return failure("het serveradres is onleesbaar.");
    address.host = *host;
    if (!portPart.empty()) {
        const auto port = portNumber(portPart);
        if (!port)
            return failure("het poortnummer is geen getal van 1 tot 65535.");
        address.port = *port;
    }
    if (!path.empty()) {
        const auto database = percentDecoded(path);
        if (!database)
            return failure("de naam van de database is onleesbaar.");
        address.database = *database;
    }

    // Pairs are applied in order over what the main part gave, so "/klas?dbname=b" ends with
    // database b. Unknown keys are ignored, though their values must still decode.
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without this test the last pair would repeat forever: npos + 1 wraps to 0, and substr(0)
        // is the whole query again.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        const auto value = percentDecoded(pair.substr(equals + 1));
        if (!value)
            return failure("een waarde achter het vraagteken is onleesbaar.");
        const std::string_view key = pair.substr(0, equals);
        if (key == "host") {
            address.host = *value;
        } else if (key == "port") {
            const auto port = portNumber(*value);
            if (!port)
                return failure("het poortnummer is geen getal van 1 tot 65535.");
            address.port = *port;
        } else if (key == "dbname") {
            address.database = *value;
        } else if (key == "user") {
            address.user = *value;
        } else if (key == "service") {
            // Passed to libpq as a bare word: it must not be able to add settings of its own.
            if (value->empty() || !std::all_of(value->begin(), value->end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
                }))
                return failure("de naam van de dienst mag alleen letters, cijfers, _ - en . "
                               "bevatten.");
            address.service = *value;
        } else if (key == "sslmode") {
            const auto mode = tlsModeFromText(*value);
            if (!mode)
                return failure("sslmode moet prefer, require, verify-ca of verify-full zijn.");
            address.tls = *mode;
        }
    }
    // With a service, empty fields stay empty: PgConnection::start leaves them out, and libpq can
    // take them from the service's definition. A default filled in here would override that.
    if (address.service.empty()) {
        if (address.database.empty())
            address.database = "zommel";
        if (address.user.empty())
            address.user = "zommel";
    }
    return {address, {}};
}

namespace {
// Empty text counts as not set, so an empty environment value falls through to the next source.
bool isSet(const std::optional<std::string>& text)
{
    return text && !text->empty();
}
} // namespace

// A set but unreadable URI ends the search with its error; the next source is not tried. With no
// source set, the result has neither address nor error, which RunProgress takes as a run without
// server.
ServerAddressResult chooseServerAddress(const ServerSettingSources& sources)
{
    ServerAddressResult result;
    if (isSet(sources.environment))
        result = parseServerUri(*sources.environment);
    else if (isSet(sources.userUri))
        result = parseServerUri(*sources.userUri);
    else if (isSet(sources.systemUri))
        result = parseServerUri(*sources.systemUri);
    if (!result.address)
        return result;
    // A computer whose owner requires TLS keeps requiring it whoever names the server.
    for (const auto& tls : {sources.userTls, sources.systemTls}) {
        if (!isSet(tls))
            continue;
        const auto mode = tlsModeFromText(*tls);
        if (!mode)
            return failure("tls moet prefer, require, verify-ca of verify-full zijn.");
        // The mode only goes up: prefer in the URI with require here becomes require, while
        // verify-full stays as it is.
        if (rank(*mode) > rank(result.address->tls))
            result.address->tls = *mode;
    }
    return result;
}

#pragma once

#include <string>
#include <string_view>

// The makers' addresses as the about screen shows and opens them. Placeholders until the
// makers give their own; change them here only.
namespace links {

inline constexpr std::string_view kMailAddress = "info@veluno.example.org";
inline constexpr std::string_view kWebSite = "https://www.veluno.example.org";
inline constexpr std::string_view kMailSubject = "Een bedenking, een vraagje, ... voor VELUNO.";

// Every byte outside the unreserved set of RFC 3986 as %XX, so that spaces, commas, '&' or
// '#' in a subject cannot break the URL. Non-ASCII text is encoded as its UTF-8 bytes.
std::string percentEncoded(std::string_view text);

// "mailto:<address>?subject=<subject, percent-encoded>". The address goes in as it stands.
std::string mailUrl(std::string_view address, std::string_view subject);

} // namespace links

#pragma once

#include <string>

// How the screen's texts are said aloud. eSpeak reads a word in capitals letter by letter when
// it looks like an abbreviation and pauses oddly at a blank before "?" or "!", and line breaks
// mean nothing to a listener, so texts are tidied before they are spoken.
namespace spoken {

// The text as one line: line breaks become pauses, a blank before ? ! : ; , . goes, words
// written in capitals are said as ordinary words, runs of blanks become one.
std::string readAloud(const std::string& screenText);

// A message box as it is said: its title, then its text, e.g. "prima! Je hebt alle kleuren
// juist ingevuld. Kijk het maar even na. Probeer de volgende oefening eens."
std::string messageBox(const std::string& text, const std::string& title);

// The goodbye screen: "Bedankt, " and the name it shows.
std::string goodbye(const std::string& nameShown);

} // namespace spoken

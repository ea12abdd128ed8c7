#pragma once

#include "exercise/TaskFamilies.h"

#include <string_view>

// What the child is told of each task: the line over the row, what the voice says before the
// row, and what a screen reader hears of the small picture beside the line. The one place for
// these texts. Short words a child of four knows; the voice says a little more than the line,
// for the child who cannot read yet.

// The line over the row (lblVraag). Extend keeps the question the program always asked.
constexpr std::string_view taskQuestion(Task task)
{
    switch (task) {
    case Task::Copy:
        return "Doe de rij na : kies dezelfde kleuren.";
    case Task::Extend:
        break;
    case Task::Abstract:
        return "Maak net zo'n rij, maar met andere kleuren.";
    case Task::Unit:
        return "Welk stukje komt steeds terug ? Maak dat stukje.";
    }
    return "Welke kleur komt er in het rondje boven het pijltje ?";
}

// Said once a new row is laid out, as a screen text: tidy it for the ear (spoken::readAloud)
// as every text the voice reads.
constexpr std::string_view taskSpoken(Task task)
{
    switch (task) {
    case Task::Copy:
        return "Doe de rij na. Kies dezelfde kleuren, één voor één.";
    case Task::Extend:
        break;
    case Task::Abstract:
        return "Maak net zo'n rij, maar met andere kleuren. Kies alleen uit de kleuren hieronder.";
    case Task::Unit:
        return "Welk stukje komt steeds terug ? Maak dat stukje, één keer.";
    }
    return taskQuestion(Task::Extend);
}

// The small picture beside the line, to a screen reader.
constexpr std::string_view taskPictureName(Task task)
{
    switch (task) {
    case Task::Copy:
        return "voorbeeld: dezelfde rij nog een keer eronder";
    case Task::Extend:
        break;
    case Task::Abstract:
        return "voorbeeld: net zo'n rij met andere kleuren eronder";
    case Task::Unit:
        return "voorbeeld: een rand om het stukje dat terugkomt, en dat stukje eronder";
    }
    return "voorbeeld: de rij gaat verder";
}

#pragma once

#include "ladder/Ladder.h"
#include "ladder/Task.h"
#include "platform/Moment.h"
#include "progress/ProgressSums.h"

#include <optional>
#include <string>

// What is kept of the play, as the rules hand it to the store.

// The settings a series was played with.
struct SeriesSettings {
    int colours = 2;        // the settings panel's "hoeveel kleuren ?"
    int exercises = 10;     // the series length
    bool timeLimit = false; // "15 seconden"
    bool speech = true;     // "spreken"
    bool shapes = false;    // "vormpjes"
    bool adaptive = false;  // "vanzelf": the ladder chose each row, colours is where it began
    // How hard "vanzelf" was set for the child as the series began.
    ladder::Challenge challenge = ladder::Challenge::Usual;

    bool operator==(const SeriesSettings&) const = default;
};

struct SeriesRecord {
    std::string id;    // unique; see newUniqueId()
    std::string child; // the player's name as typed; the store finds the child whatever its case
                       // or surrounding blanks
    Moment started;
    SeriesSettings settings;
    int points = 0; // so far, or in all once ended
    std::optional<Moment> ended;
    bool finished = false; // every exercise checked; ended without it means broken off

    bool operator==(const SeriesRecord&) const = default;
};

// The ladder's ratings after an exercise, kept with it in the same transaction, as they are:
// the ladder decides which answers a rating rests on.
struct RatingsAfter {
    Rating ability;           // the child's
    std::string kind;         // the pattern kind the exercise was
    Rating difficulty;        // that kind's
    double abilityBefore = 0; // the child's as the exercise was chosen

    bool operator==(const RatingsAfter&) const = default;
};

// One checked exercise.
struct ExerciseRecord {
    std::string id;   // unique; a copy kept elsewhere never counts it twice
    int number = 1;   // within its series, from 1
    Moment checked;   // when "Juist ?" was pressed or the time ran out
    std::string unit; // the repeating unit, one letter a colour: "AB", "ABC", "AABB"
    int colours = 2;  // different colours in the unit
    bool right = false;
    int rightCircles = 0; // of the six answer circles 8 to 13
    int corrections = 0;  // "Verbeter" pressed
    int durationMs = 0;   // from the row's appearance to the check
    bool timedOut = false;
    int points = 0; // earned by this exercise
    std::optional<RatingsAfter> ratings;
    Task task = Task::Extend;
    // The item family's name as the ladder knows it ("nadoen/AB/4", "ABC"); a row of a fixed
    // level: its unit.
    std::string family;

    bool operator==(const ExerciseRecord&) const = default;
};

// One exercise as kept, with what it is read with: for the export and the copies.
struct ExerciseRow {
    std::string child; // the name as last typed
    std::string seriesId;
    std::string checkedAt; // ISO 8601 UTC, as kept
    std::string day;       // the local day, as kept
    ExerciseRecord exercise;
    SeriesRecord series; // the columns of its series that go with it

    bool operator==(const ExerciseRow&) const = default;
};

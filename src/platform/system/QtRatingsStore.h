#pragma once

#include "ladder/RatingsStore.h"

#include <QString>

// The ladder's ratings in an INI file through QSettings, beside the scores in the user's data
// folder. Children are kept under their name written in hexadecimal, so no name can reach into
// the file's groups. A missing or damaged file, or a value that is no rating, gives nothing for
// that entry; a file too large to be ours is not read or written.
class QtRatingsStore final : public RatingsStore {
public:
    explicit QtRatingsStore(QString file);

    // ~/.local/share/zommel/ladder.ini, or wherever XDG_DATA_HOME points.
    static QString defaultFile();

    std::map<std::string, ladder::Rating> kindRatings() override;
    std::optional<ladder::Rating> childRating(const std::string& child) override;
    std::vector<double> abilityHistory(const std::string& child) override;
    void keep(const std::string& child, const ladder::Rating& childRating, const std::string& kind,
              const ladder::Rating& kindRating) override;

private:
    bool usable() const;

    QString m_file;
};

#include "progress/system/LadderImport.h"

#include "progress/ProgressBounds.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <set>

namespace {
// Eleven kinds and a few hundred children with their histories stay far below this.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

// "value count wrong", as the file kept a rating.
std::optional<Rating> rating(const QString& text)
{
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const Rating read{parts[0].toDouble(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    // Finite is not enough: 1e308 would put a kind out of every child's reach for good.
    if (!ok[0] || !ok[1] || !ok[2] || !ladder::plausible(read))
        return std::nullopt;
    return read;
}
} // namespace

QString oldLadderFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/zommel/ladder.ini";
}

bool importOldLadderFile(const QString& file, ProgressStore& store,
                         const std::function<bool()>& stopped)
{
    const QFileInfo info(file);
    if (!info.exists())
        return true;
    // Not ours: left alone.
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return true;
    const QSettings settings(file, QSettings::IniFormat);

    const auto kept = store.difficulties();
    if (!kept)
        return false;
    std::set<std::string> rated;
    for (const KindDifficulty& kind : *kept)
        if (kind.rating.count > 0)
            rated.insert(kind.kind);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        if (stopped && stopped())
            return false;
        if (!key.startsWith("kinds/"))
            continue;
        const std::string kind = key.mid(6).toStdString();
        const auto read = rating(settings.value(key).toString());
        if (read && !rated.count(kind) && !store.setDifficulty(kind, *read))
            return false;
    }

    // Children were kept under their name in hexadecimal.
    const qint64 lastChangeMs = info.lastModified().toMSecsSinceEpoch();
    for (const QString& key : keys) {
        if (stopped && stopped())
            return false;
        if (!key.startsWith("children/"))
            continue;
        const QString hex = key.mid(9);
        const auto read = rating(settings.value(key).toString());
        if (!read)
            continue;
        const std::string child = QByteArray::fromHex(hex.toLatin1()).toStdString();
        const auto now = store.ability(child);
        if (!now)
            return false;
        if (now->count > 0)
            continue;
        std::vector<double> values;
        for (const QString& part :
             settings.value("history/" + hex).toString().split(' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double value = part.toDouble(&ok);
            if (ok && progress_bounds::plausibleValue(value))
                values.push_back(value);
        }
        if (values.empty() || values.back() != read->value)
            values.push_back(read->value);
        std::vector<AbilityPoint> history;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto before = static_cast<qint64>(values.size() - 1 - i);
            history.push_back({isoUtc(Moment{lastChangeMs - 1000 * before, 0}), values[i]});
        }
        if (!store.setAbility(child, *read, history))
            return false;
    }
    // A rename that fails leaves the file to be read again: everything in it is in the store
    // by now, so nothing would change.
    QFile::rename(file, file + ".imported");
    return true;
}

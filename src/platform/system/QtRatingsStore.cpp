#include "platform/system/QtRatingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>

namespace {
// Eleven kinds and a few hundred children with their histories stay far below this.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
// The parent's view shows this many of a child's latest abilities.
constexpr int kHistoryKept = 1000;

QString key(const char* group, const std::string& name)
{
    return QString(group) + "/" + QString::fromLatin1(QByteArray::fromStdString(name).toHex());
}

QString text(const ladder::Rating& rating)
{
    return QString("%1 %2 %3").arg(rating.value, 0, 'g', 17).arg(rating.count).arg(rating.wrong);
}

std::optional<ladder::Rating> rating(const QString& text)
{
    const QStringList parts = text.split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    const ladder::Rating read{parts[0].toDouble(&ok[0]), parts[1].toInt(&ok[1]),
                              parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2] || !std::isfinite(read.value) || read.count < 0 ||
        read.wrong < 0 || read.wrong > read.count)
        return std::nullopt;
    return read;
}
} // namespace

QtRatingsStore::QtRatingsStore(QString file) : m_file(std::move(file)) {}

QString QtRatingsStore::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/zommel/ladder.ini";
}

bool QtRatingsStore::usable() const
{
    const QFileInfo info(m_file);
    return !info.exists() || (info.isFile() && info.size() <= kMaxFileBytes);
}

std::map<std::string, ladder::Rating> QtRatingsStore::kindRatings()
{
    std::map<std::string, ladder::Rating> kinds;
    if (!usable())
        return kinds;
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup("kinds");
    for (const QString& name : settings.childKeys())
        if (const auto read = rating(settings.value(name).toString()))
            kinds[name.toStdString()] = *read;
    return kinds;
}

std::optional<ladder::Rating> QtRatingsStore::childRating(const std::string& child)
{
    if (!usable())
        return std::nullopt;
    const QSettings settings(m_file, QSettings::IniFormat);
    return rating(settings.value(key("children", child)).toString());
}

std::vector<double> QtRatingsStore::abilityHistory(const std::string& child)
{
    std::vector<double> history;
    if (!usable())
        return history;
    const QSettings settings(m_file, QSettings::IniFormat);
    for (const QString& part :
         settings.value(key("history", child)).toString().split(' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (ok && std::isfinite(value))
            history.push_back(value);
    }
    return history;
}

void QtRatingsStore::keep(const std::string& child, const ladder::Rating& childRating,
                          const std::string& kind, const ladder::Rating& kindRating)
{
    if (!usable())
        return;
    QStringList history = [&] {
        const QSettings settings(m_file, QSettings::IniFormat);
        return settings.value(key("history", child)).toString().split(' ', Qt::SkipEmptyParts);
    }();
    history.append(QString::number(childRating.value, 'g', 17));
    while (history.size() > kHistoryKept)
        history.removeFirst();

    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(key("children", child), text(childRating));
    settings.setValue(key("history", child), history.join(' '));
    settings.setValue(QString("kinds/") + QString::fromStdString(kind), text(kindRating));
    settings.sync();
}

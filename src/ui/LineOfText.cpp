#include "ui/LineOfText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ui {

namespace {
bool breaksTheLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// Code points, so that the count agrees with the name as it is stored (UTF-8).
int characters(QStringView cluster)
{
    int count = 0;
    for (qsizetype i = 0; i < cluster.size(); ++i)
        count += !cluster[i].isLowSurrogate();
    return count;
}

// The text without its line breaks; the cursor moves back over those before it.
QString withoutBreaks(const QString& text, int& cursor)
{
    QString line;
    line.reserve(text.size());
    const int before = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (breaksTheLine(text[i]))
            cursor -= i < before;
        else
            line.append(text[i]);
    }
    return line;
}

// How many UTF-16 units of the line hold whole clusters within the limit.
qsizetype fittingLength(const QString& line, int maxCharacters)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    qsizetype kept = 0;
    int count = 0;
    for (qsizetype next = clusters.toNextBoundary(); next > 0; next = clusters.toNextBoundary()) {
        count += characters(QStringView(line).mid(kept, next - kept));
        if (count > maxCharacters)
            break;
        kept = next;
    }
    return kept;
}
} // namespace

LineOfText::LineOfText(int maxCharacters, QObject* parent)
    : QValidator(parent), m_maxCharacters(maxCharacters)
{
}

QValidator::State LineOfText::validate(QString& input, int& pos) const
{
    int cursor = pos;
    QString line = withoutBreaks(input, cursor);
    const qsizetype kept = fittingLength(line, m_maxCharacters);
    if (kept < line.size()) {
        // Text after the cursor would be pushed out: the insertion does not fit.
        if (cursor < line.size())
            return Invalid;
        line.truncate(kept);
    }
    input = line;
    pos = std::min<int>(cursor, static_cast<int>(line.size()));
    return Acceptable;
}

} // namespace ui

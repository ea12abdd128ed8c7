#include "progress/ui/ProgressTables.h"

#include "ui/LayoutScale.h"
#include "ui/Text.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace progress_tables {

QString shownName(const std::string& name)
{
    const QString whole = ui::qs(name);
    // Counted in letters as a reader sees them, not in bytes.
    const QList<uint> letters = whole.toUcs4();
    if (letters.size() <= kWholeNameLetters)
        return whole;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(letters.constData()),
                             kWholeNameLetters) +
           QChar(0x2026);
}

QString localTime(const std::string& isoUtc)
{
    if (isoUtc.empty())
        return "-";
    const QDateTime at = QDateTime::fromString(ui::qs(isoUtc), Qt::ISODateWithMs);
    return at.isValid() ? at.toLocalTime().toString("dd-MM-yy HH:mm") : ui::qs(isoUtc);
}

void fitRows(QTableView* table, const ui::LayoutScale& scale)
{
    const int height = QFontMetrics(table->font()).height() + scale.px(90);
    table->verticalHeader()->setMinimumSectionSize(height);
    table->verticalHeader()->setDefaultSectionSize(height);
    const int headerHeight =
        QFontMetrics(table->horizontalHeader()->font()).height() + scale.px(90);
    table->horizontalHeader()->setMinimumHeight(headerHeight);
    // Room beside each heading as the scale grows: the style's own margin stays a few pixels,
    // and an empty table's columns are only as wide as their headings.
    table->horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { padding-left: %1px; padding-right: %1px; }")
            .arg(scale.px(60)));
}

void fitChildColumns(QTableView* table)
{
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    table->setTextElideMode(Qt::ElideRight);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace progress_tables

#include "help/ui/HelpScreen.h"

#include "help/HelpFile.h"
#include "help/HelpGradient.h"
#include "help/HelpLayout.h"
#include "platform/Durations.h"
#include "platform/Twips.h"
#include "ui/ColouredWidgets.h"
#include "ui/Fonts.h"
#include "ui/LayoutScale.h"
#include "ui/LayoutTable.h"
#include "ui/NeverMinimised.h"
#include "ui/ScreenAccessibility.h"
#include "ui/ScreenColours.h"
#include "ui/TextPicture.h"

using namespace screen_colours;
#include "ui/Text.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
const QString kCaption = QStringLiteral("  UITLEG  bij  ZOMMEL.");
// The panel and its hidden buffers share one outer size; the sunken border takes 2 pixels.
constexpr int kPanelWidthTwips = 8415;
constexpr int kPanelHeightTwips = 4215;
constexpr int kBorderTwips = 60;
const ui::FontSpec kTextFont{ui::FontFace::Arial, help::kFontPoints, true};
// The scroll is worked out in pixels at scale 1 and drawn at the run's scale.
constexpr int kLayoutInnerHeight = (kPanelHeightTwips - kBorderTwips) / kTwipsPerPixel;

int lineExtent(const ui::LayoutScale& scale)
{
    // Generous: a line left out of a frame must not be able to touch the panel.
    const QFontMetrics metrics(ui::layoutFont(kTextFont, scale));
    const int atOne = static_cast<int>(std::ceil(metrics.height() / scale.factor()));
    return 2 * std::max(atOne, help::kLinePitch);
}
} // namespace

HelpScreen::HelpScreen(std::filesystem::path helpFile, const ui::LayoutScale& scale,
                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_helpFile(std::move(helpFile)), m_scroll([file = m_helpFile] { return readHelpFile(file); },
                                                kLayoutInnerHeight, lineExtent(scale)),
      m_scale(scale)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ui::NeverMinimised::guard(this);
    ui::setBackground(this, kScreenBackground);

    ui::exposeAsWindow(this);
    m_helpPanel =
        m_table.place(new ui::TextPicture(this), {0, 0, kPanelWidthTwips, kPanelHeightTwips}, {},
                      [](QWidget* panel, const ui::LayoutScale& s) {
                          static_cast<ui::TextPicture*>(panel)->setLineWidth(s.linePixels(2));
                      });
    m_helpPanel->setObjectName("picEinde");
    m_helpPanel->setAccessibleName(QStringLiteral("Uitleg"));
    m_helpPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_helpPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setBackground(m_helpPanel, kBlack);

    m_closeButton = m_table.place(
        ui::makeButton(this, QStringLiteral("Sluiten"), QRect(), QFont(), nullptr, scale),
        {3720, 4320, 1215, 495}, ui::FontSpec{ui::FontFace::Arial, 15.75},
        ui::sheet([](const ui::LayoutScale& s) { return ui::faceSheet(kCyan, s); }));
    m_closeButton->setObjectName("cmdEinde");
    connect(m_closeButton, &QPushButton::clicked, this, &HelpScreen::closeClicked);

    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(durations::kHelpScroll);
    connect(m_scrollTimer, &QTimer::timeout, this, &HelpScreen::tick);

    // The Load steps.
    setWindowTitle(kCaption);
    m_scroll.load();
    m_lineCache.assign(static_cast<std::size_t>(m_scroll.lineCount()), LineCache{});
    giveReadableText();
    layOut();
    applyScrollState();
}

void HelpScreen::giveReadableText()
{
    QStringList lines;
    for (int i = 1; i <= m_scroll.lineCount(); ++i)
        lines << ui::qs(m_scroll.line(i));
    m_helpPanel->setReadableText(lines.join('\n').trimmed());
}

void HelpScreen::layOut()
{
    setFixedSize(m_scale.px(kPanelWidthTwips), m_scale.px(4920));
    m_table.apply(m_scale);
    m_backBuffer = QImage(m_scale.px(kPanelWidthTwips - kBorderTwips),
                          m_scale.px(kPanelHeightTwips - kBorderTwips), QImage::Format_RGB32);
    m_buffer = QImage(m_backBuffer.size(), QImage::Format_RGB32);
    m_buffer.fill(ui::toQColor(kBlack));
    m_textFont = ui::layoutFont(kTextFont, m_scale);
    m_textAscent = QFontMetricsF(m_textFont).ascent();
    // Widths of the lines are measured in the font of this scale.
    m_lineCache.assign(m_lineCache.size(), LineCache{});
    paintGradient();
    placeWindow();
}

void HelpScreen::setAnchor(QPoint origin)
{
    m_anchor = origin;
    placeWindow();
}

void HelpScreen::followScale(const ui::LayoutScale& scale, QPoint origin)
{
    m_anchor = origin;
    if (scale.differsFrom(m_scale)) {
        m_scale = scale;
        layOut();
    }
    placeWindow();
}

void HelpScreen::placeWindow()
{
    move(m_anchor + QPoint(m_scale.px(3000), m_scale.px(2400)));
}

void HelpScreen::paintGradient()
{
    const std::vector<std::uint8_t> rows = help::gradientRows(
        help::gradientBands(help::kGradientWidthTwips, help::kGradientHeightTwips),
        m_backBuffer.height(), kTwipsPerPixel / m_scale.factor());
    for (int y = 0; y < m_backBuffer.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(m_backBuffer.scanLine(y));
        std::fill(pixels, pixels + m_backBuffer.width(),
                  qRgb(0, 0, rows[static_cast<std::size_t>(y)]));
    }
}

void HelpScreen::applyScrollState()
{
    if (m_scroll.timerRunning())
        m_scrollTimer->start();
    else
        m_scrollTimer->stop();
    m_closeButton->setVisible(m_scroll.closeVisible());
}

void HelpScreen::drawLine(QPainter& painter, const help::DrawnLine& line)
{
    if (line.index < 1 || line.index > static_cast<int>(m_lineCache.size()))
        return;
    // Texts and their widths are worked out once per pass, when a line first comes in view.
    LineCache& cache = m_lineCache[static_cast<std::size_t>(line.index - 1)];
    if (!cache.ready) {
        cache.text = ui::qs(m_scroll.line(line.index));
        cache.width = static_cast<float>(QFontMetricsF(m_textFont).horizontalAdvance(cache.text));
        cache.ready = true;
    }
    if (cache.text.isEmpty())
        return;
    const float left = help::centredLeft(m_buffer.width(), cache.width);
    painter.setPen(ui::toQColor(line.colour));
    // The layout gives the top of the text; Qt draws on the baseline.
    painter.drawText(QPointF(left, line.top * m_scale.factor() + m_textAscent), cache.text);
}

void HelpScreen::tick()
{
    const help::HelpFrame frame = m_scroll.tick();
    if (frame.passEnded) {
        // The reload: back in place, the text read afresh, the buffer cleared.
        setWindowTitle(kCaption);
        placeWindow();
        // The last line of the old text, which this frame may still name, lies above the top
        // edge: a line beyond the new text is simply not drawn.
        m_lineCache.assign(static_cast<std::size_t>(m_scroll.lineCount()), LineCache{});
        giveReadableText();
        applyScrollState();
    }

    if (frame.gradient)
        std::copy_n(m_backBuffer.constBits(), m_backBuffer.sizeInBytes(), m_buffer.bits());
    else
        m_buffer.fill(ui::toQColor(kBlack));
    {
        QPainter painter(&m_buffer);
        painter.setFont(m_textFont);
        painter.setBackgroundMode(Qt::TransparentMode);
        for (const help::DrawnLine& line : frame.lines)
            drawLine(painter, line);
    }
    m_helpPanel->setPixmap(QPixmap::fromImage(m_buffer));
}

void HelpScreen::closeClicked()
{
    m_scrollTimer->stop();
    close();
}

void HelpScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpScreen::closeEvent(QCloseEvent* event)
{
    m_scrollTimer->stop();
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

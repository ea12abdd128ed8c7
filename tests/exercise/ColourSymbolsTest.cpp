// The ten symbols as plain paths, drawn into images without any widget.
#include "exercise/ui/ColourSymbols.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSize = 120;

// Which pixels of a kSize circle the symbol inks, turned by the given degrees about the middle.
std::vector<bool> symbolMask(int choice, double turn = 0)
{
    QImage image(kSize, kSize, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.translate(kSize / 2.0, kSize / 2.0);
        painter.rotate(turn);
        painter.translate(-kSize / 2.0, -kSize / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(colour_symbols::symbolPath(choice, QRectF(0, 0, kSize, kSize)));
    }
    std::vector<bool> mask;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            mask.push_back(qGray(image.pixel(x, y)) > 127);
    return mask;
}

} // namespace

TEST(ColourSymbols, EachSpansMoreThanHalfTheCircleAndStaysInsideIt)
{
    for (int k = 0; k < 10; ++k) {
        const std::vector<bool> mask = symbolMask(k);
        int left = kSize, right = -1, top = kSize, bottom = -1;
        int outside = 0;
        for (int i = 0; i < kSize * kSize; ++i) {
            if (!mask[static_cast<std::size_t>(i)])
                continue;
            const int x = i % kSize, y = i / kSize;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
            outside += dx * dx + dy * dy > kSize * kSize / 4.0;
        }
        EXPECT_GE(right - left + 1, kSize / 2) << "symbol " << k << " is too narrow";
        EXPECT_GE(bottom - top + 1, kSize / 2) << "symbol " << k << " is too low";
        EXPECT_EQ(outside, 0) << "symbol " << k << " crosses the rim";
    }
}

// However one symbol is turned, it never covers another's place well: the shared pixels stay
// well below all pixels of the two together (a square and a square turned into a diamond
// would share them all).
TEST(ColourSymbols, NoTwoAreAlikeHoweverOneIsTurned)
{
    std::vector<std::vector<bool>> upright;
    for (int k = 0; k < 10; ++k)
        upright.push_back(symbolMask(k));
    for (int b = 0; b < 10; ++b)
        for (int turn = 0; turn < 360; turn += 5) {
            const std::vector<bool> turned = symbolMask(b, turn);
            for (int a = 0; a < 10; ++a) {
                if (a == b)
                    continue;
                int shared = 0, either = 0;
                for (std::size_t i = 0; i < turned.size(); ++i) {
                    shared += upright[static_cast<std::size_t>(a)][i] && turned[i];
                    either += upright[static_cast<std::size_t>(a)][i] || turned[i];
                }
                EXPECT_LT(shared, either * 4 / 5)
                    << a << " and " << b << " turned by " << turn << " look alike";
            }
        }
}

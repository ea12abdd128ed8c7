#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Every picture the program loads exists, decodes with Qt's own readers, and has the size
// its place on the screens was drawn for.
TEST(PicturesTest, EveryPictureDecodesAtItsSize)
{
    const QString beeld = QString(ZOMMEL_RUNTIME_DIR) + "/Beeld/";
    struct Picture {
        QString path;
        QSize size;
    };
    std::vector<Picture> pictures = {
        {beeld + "beertje1.gif", {139, 170}},    {":/pictures/pijl.jpg", {32, 32}},
        {":/pictures/goed.bmp", {32, 32}},       {":/pictures/fout.bmp", {32, 32}},
        {":/pictures/logo.gif", {360, 204}},     {":/pictures/zommel.ico", {32, 32}},
        {":/pictures/hand.cur", {32, 32}},
    };
    for (int n = 1; n <= 16; ++n)
        pictures.push_back({beeld + QString("beer%1.gif").arg(n), {305, 288}});
    for (const char* tool : {"info", "muziek", "muziek2", "help", "instellen", "sluiten"})
        pictures.push_back({QString(":/pictures/%1.gif").arg(tool), {42, 42}});

    for (const Picture& p : pictures) {
        QImageReader reader(p.path);
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull()) << p.path.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), p.size) << p.path.toStdString();
    }
}

TEST(PicturesTest, MascotIsAnimatedAndLoopsForever)
{
    QImageReader reader(QString(ZOMMEL_RUNTIME_DIR) + "/Beeld/beertje1.gif");
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_GE(reader.imageCount(), 6);
    EXPECT_LE(reader.imageCount(), 12);
    EXPECT_EQ(reader.loopCount(), -1);
}

} // namespace

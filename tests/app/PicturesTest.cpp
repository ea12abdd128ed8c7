#include "ui/PictureLabel.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QSvgRenderer>
#include <QTemporaryDir>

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
        {beeld + "beertje1.gif", {139, 170}}, {":/pictures/pijl.jpg", {32, 32}},
        {":/pictures/goed.bmp", {32, 32}},    {":/pictures/fout.bmp", {32, 32}},
        {":/pictures/logo.gif", {360, 204}},  {":/pictures/zommel.ico", {32, 32}},
        {":/pictures/hand.cur", {32, 32}},
    };
    for (int n = 1; n <= 16; ++n)
        pictures.push_back({beeld + QString("beer%1.gif").arg(n), {305, 288}});
    for (const char* tool :
         {"info", "muziek", "muziek-uit", "muziek2", "help", "instellen", "sluiten"})
        pictures.push_back({QString(":/pictures/%1.gif").arg(tool), {42, 42}});

    for (const Picture& p : pictures) {
        QImageReader reader(p.path);
        const QImage image = reader.read();
        EXPECT_FALSE(image.isNull())
            << p.path.toStdString() << ": " << reader.errorString().toStdString();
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

// Mean squared step between neighbouring pixels (grey levels): a raster blown up spreads each
// edge over several small steps and scores far lower than a picture drawn at its size.
double edgeEnergy(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            const double dx = row[x + 1] - row[x];
            const double dy = below[x] - row[x];
            sum += dx * dx + dy * dy;
        }
    }
    return sum / (double(grey.width()) * grey.height());
}

// Each picture with its vector source, the raster beside it.
std::vector<QString> picturesWithVectors()
{
    std::vector<QString> files;
    for (int n = 1; n <= 16; ++n)
        files.push_back(QString(ZOMMEL_RUNTIME_DIR) + QString("/Beeld/beer%1.gif").arg(n));
    for (const char* name :
         {"info.gif", "muziek.gif", "muziek-uit.gif", "muziek2.gif", "help.gif", "instellen.gif",
          "sluiten.gif", "logo.gif", "goed.bmp", "fout.bmp", "pijl.jpg"})
        files.push_back(QString(":/pictures/") + name);
    return files;
}

TEST(PicturesTest, AtTwiceTheSizeEveryPictureIsAsSharpAsItsVectorSource)
{
    for (const QString& file : picturesWithVectors()) {
        const QImage raster(file);
        ASSERT_FALSE(raster.isNull()) << file.toStdString();
        const QSize twice = raster.size() * 2;

        ui::PictureLabel label;
        label.resize(twice);
        label.setPicture(file);
        ASSERT_TRUE(label.drawnFromVector()) << file.toStdString();
        const QImage shown = label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), twice);

        // The sharp reference: the source drawn straight at that size, over the same white.
        QImage reference(twice, QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QSvgRenderer source(QString(file).replace(QRegularExpression("\\.[a-z]+$"), ".svg"));
            QPainter painter(&reference);
            source.render(&painter, QRectF(QPointF(0, 0), QSizeF(twice)));
        }
        QImage onWhite(twice, QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, shown);
        const QImage blownUp =
            raster.scaled(twice, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        const double sharp = edgeEnergy(reference);
        EXPECT_GE(edgeEnergy(onWhite), 0.9 * sharp) << file.toStdString();
        EXPECT_LT(edgeEnergy(blownUp), 0.8 * sharp)
            << file.toStdString() << ": the measure tells them apart";

        // Qt draws the source as the raster shows it: the same picture, not only as sharp.
        const QImage back =
            onWhite.scaled(raster.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage plain = raster.convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb a = plain.pixel(x, y), b = back.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(difference / (3.0 * plain.width() * plain.height()), 12.0) << file.toStdString();
    }
}

TEST(PicturesTest, WithoutItsVectorSourceAPictureIsTheRasterFile)
{
    QTemporaryDir folder;
    const QString gif = folder.filePath("beer3.gif");
    ASSERT_TRUE(QFile::copy(QString(ZOMMEL_RUNTIME_DIR) + "/Beeld/beer3.gif", gif));
    ui::PictureLabel label;
    label.resize(610, 576);
    label.setPicture(gif);
    EXPECT_FALSE(label.drawnFromVector());
    EXPECT_EQ(label.pixmap().size(), QSize(305, 288));

    // A damaged vector file is passed over in the same way.
    QFile broken(folder.filePath("beer3.svg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<svg");
    broken.close();
    label.setPicture(gif);
    EXPECT_FALSE(label.drawnFromVector());
    EXPECT_EQ(label.pixmap().size(), QSize(305, 288));

    label.setPicture(folder.filePath("missing.gif"));
    EXPECT_TRUE(label.pixmap().isNull());
}

TEST(PicturesTest, AVectorSourceOfThousandsOfShapesGivesWayToTheRasterFile)
{
    QTemporaryDir folder;
    const QString gif = folder.filePath("beer3.gif");
    ASSERT_TRUE(QFile::copy(QString(ZOMMEL_RUNTIME_DIR) + "/Beeld/beer3.gif", gif));
    // A valid drawing of 100,000 paths: each resize would draw them all again.
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 305 288\">";
    for (int k = 0; k < 100000; ++k)
        svg += QByteArray("<path d=\"M") + QByteArray::number(k % 305) + " " +
               QByteArray::number(k % 288) + "h1v1z\" fill=\"#f00\"/>";
    svg += "</svg>";
    QFile vector(folder.filePath("beer3.svg"));
    ASSERT_TRUE(vector.open(QIODevice::WriteOnly));
    vector.write(svg);
    vector.close();

    ui::PictureLabel label;
    label.resize(610, 576);
    label.setPicture(gif);
    EXPECT_FALSE(label.drawnFromVector());
    EXPECT_EQ(label.pixmap().size(), QSize(305, 288));
}

} // namespace

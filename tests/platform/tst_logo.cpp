/*
 * Checks the logo the window shows: a built-in image decoded from JPEG data, and a readable
 * vornlogo.bmp, in any spelling of case, in the given folder that replaces it. LoadLogo is
 * expected to fall back to the built-in image whenever the bitmap is missing or unreadable, so the
 * failure cases compare against its 1008 by 112 size. The decoder is also fed good, truncated and
 * corrupted data.
 */
#include "platform/jpegimage.h"
#include "platform/logo.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Leaves room for JPEG error: qRgb(0, 0, 128) passes with red and green 0, below 60, and blue 128,
// above 90, while white and grey fail on blue.
bool IsNavy(QRgb c) {
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) > 90;
}

} // namespace

class TLogoTest : public QObject {
    Q_OBJECT
private slots:
    void BuiltInLogoIsAWhiteBandWithNavyText();
    void BitmapBesideTheProgramReplacesIt();
    void UnreadableBitmapKeepsTheBuiltInLogo();
    void DecoderReadsGreyAndColour();
    void DecoderRejectsDamagedData();
};

void TLogoTest::BuiltInLogoIsAWhiteBandWithNavyText() {
    const QImage logo = BuiltInLogo();
    QCOMPARE(logo.size(), QSize(1008, 112));
    if (qEnvironmentVariableIsSet("VORNIX_SCREENSHOTS")) // for a look at what libjpeg decoded
        logo.save(qEnvironmentVariable("VORNIX_SCREENSHOTS") + "/logo-builtin.png");
    // The right part of the band, where the window puts its own labels, is white.
    for (int x = 900; x < 1008; x += 7) {
        for (int y = 0; y < 100; y += 9)
            QVERIFY2(qGray(logo.pixel(x, y)) > 240, qPrintable(QString("%1,%2").arg(x).arg(y)));
    }
    // The text area spans x 150 to 359 over all 112 rows, 23520 pixels; more than 1500 navy ones,
    // about 6 percent, shows lettering was drawn there.
    int navy = 0;
    for (int y = 0; y < 112; ++y) {
        for (int x = 150; x < 360; ++x)
            navy += IsNavy(logo.pixel(x, y)) ? 1 : 0;
    }
    QVERIFY2(navy > 1500, qPrintable(QString::number(navy))); // the product name
    // A folder that does not exist yields the built-in image, pixel for pixel.
    QCOMPARE(LoadLogo(QDir::tempPath() + "/no-such-folder/"), logo);
}

void TLogoTest::BitmapBesideTheProgramReplacesIt() {
    QTemporaryDir dir;
    QImage own(200, 40, QImage::Format_RGB32);
    own.fill(qRgb(200, 10, 10));
    QVERIFY(own.save(dir.path() + "/VornLogo.BMP", "BMP")); // found ignoring case
    const QImage logo = LoadLogo(dir.path() + "/");
    QCOMPARE(logo.size(), QSize(200, 40));
    QCOMPARE(logo.pixel(5, 5), qRgb(200, 10, 10));
}

void TLogoTest::UnreadableBitmapKeepsTheBuiltInLogo() {
    QTemporaryDir dir;
    QFile file(dir.path() + "/vornlogo.bmp");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BM not really a bitmap");
    file.close();
    QCOMPARE(LoadLogo(dir.path() + "/").size(), QSize(1008, 112));

    // A FIFO of that name is never opened for reading: it would hold the start-up.
    QVERIFY(file.remove());
    // No writer ever opens this FIFO, so a blocking open for reading would hang the test;
    // LogoReplacement is expected to return a null image instead.
    QVERIFY(::mkfifo(QFile::encodeName(dir.path() + "/vornlogo.bmp").constData(), 0644) == 0);
    QVERIFY(LogoReplacement(dir.path() + "/").isNull());
}

void TLogoTest::DecoderReadsGreyAndColour() {
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
        QImage source(64, 24, format);
        source.fill(Qt::white);
        for (int x = 0; x < 32; ++x) {
            for (int y = 0; y < 24; ++y)
                source.setPixel(x, y, format == QImage::Format_Grayscale8 ? 0 : qRgb(0, 0, 128));
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&buffer, "JPG", 95));

        const QImage decoded = DecodeJpeg(jpeg);
        QCOMPARE(decoded.size(), source.size());
        // JPEG at quality 95 is lossy, so the white half may drift a little; 8 grey levels of
        // tolerance allow for that.
        QVERIFY(qAbs(qGray(decoded.pixel(60, 12)) - 255) < 8);
        const QRgb dark = decoded.pixel(10, 12);
        if (format == QImage::Format_Grayscale8)
            QVERIFY(qGray(dark) < 8);
        else
            QVERIFY(IsNavy(dark));
    }
}

void TLogoTest::DecoderRejectsDamagedData() {
    QVERIFY(DecodeJpeg({}).isNull());
    QVERIFY(DecodeJpeg("not a jpeg at all").isNull());
    QFile file(QStringLiteral(VORNIX_SOURCE_DIR "/resources/embedded/vornlogo.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // The first 300 bytes may still decode to a partial picture, which must then keep the full
    // 1008 width.
    QVERIFY(DecodeJpeg(whole.left(300)).isNull() || DecodeJpeg(whole.left(300)).width() == 1008);
    QVERIFY(DecodeJpeg(whole.left(2)).isNull());
    QByteArray broken = whole;
    // Every 97th byte from offset 200 becomes 0xFF, the byte that opens JPEG markers, so the
    // stream gets bogus markers as well as bad data.
    for (int i = 200; i < broken.size(); i += 97)
        broken[i] = char(0xFF);
    const QImage damaged = DecodeJpeg(broken); // decodes what it can or gives up; never crashes
    QVERIFY(damaged.isNull() || damaged.size() == QSize(1008, 112));
}

QTEST_GUILESS_MAIN(TLogoTest)
#include "tst_logo.moc"

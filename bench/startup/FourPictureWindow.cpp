// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the host's start-up: a Qt Widgets program that shows one
// full-screen window painting four JPEG pictures, decoded at start, as a task
// screen of the exercise shows them.
//   FourPictureWindow MS JPEG JPEG JPEG JPEG: ends after MS.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class FourPictures : public QWidget {
public:
    explicit FourPictures(std::vector<QImage> pictures) : pictures_(std::move(pictures)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Two by two, each scaled into its quarter keeping its shape.
        const QSize cell(width() / 2, height() / 2);
        for (int i = 0; i < static_cast<int>(pictures_.size()); ++i) {
            const QSize size = pictures_[i].size().scaled(cell, Qt::KeepAspectRatio);
            const QPoint at((i % 2) * cell.width() + (cell.width() - size.width()) / 2,
                            (i / 2) * cell.height() + (cell.height() - size.height()) / 2);
            painter.drawImage(QRect(at, size), pictures_[i]);
        }
    }

private:
    std::vector<QImage> pictures_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: FourPictureWindow MS JPEG JPEG JPEG JPEG\n");
        return 2;
    }
    std::vector<QImage> pictures;
    for (int i = 2; i < 6; ++i) {
        QImage picture(QString::fromLocal8Bit(argv[i]), "JPEG");
        if (picture.isNull()) {
            std::fprintf(stderr, "FourPictureWindow: cannot decode %s\n", argv[i]);
            return 1;
        }
        pictures.push_back(std::move(picture));
    }
    FourPictures window(std::move(pictures));
    // Without a window manager (a virtual X server) the window takes the whole
    // screen itself, as it would with one.
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
    QTimer::singleShot(std::atoi(argv[1]), &app, &QApplication::quit);
    return app.exec();
}

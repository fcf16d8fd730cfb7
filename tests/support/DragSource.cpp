// Another program to drag a file from, for the checks on a real X server: a small window at the geometry given
// as X Y WIDTH HEIGHT; a press on it starts a drag of the file named next, over the X drag-and-drop protocol.
// The last argument says what it offers: "copy" (a copy only), "move" (move, copy or link, proposing a move) or
// "move-only". Told that its file was moved, it deletes the file, as a source that moves must. It prints what
// the target answered: copy, move, link or none.
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

class Source : public QWidget {
public:
    Source(QString path, Qt::DropActions offered, Qt::DropAction proposed)
        : path_(std::move(path)), offered_(offered), proposed_(proposed) {
        setWindowTitle("drag source");
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path_)});
        drag->setMimeData(data);
        const Qt::DropAction answer = drag->exec(offered_, proposed_);
        if (answer == Qt::MoveAction)
            QFile::remove(path_);
        std::printf("%s\n", answer == Qt::CopyAction   ? "copy"
                            : answer == Qt::MoveAction ? "move"
                            : answer == Qt::LinkAction ? "link"
                                                       : "none");
        std::fflush(stdout);
    }

private:
    QString path_;
    Qt::DropActions offered_;
    Qt::DropAction proposed_;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 6 && argc != 7)
        return 2;
    const char* offer = argc == 7 ? argv[6] : "copy";
    Qt::DropActions offered = Qt::CopyAction;
    Qt::DropAction proposed = Qt::CopyAction;
    if (std::strcmp(offer, "move") == 0) {
        offered = Qt::MoveAction | Qt::CopyAction | Qt::LinkAction;
        proposed = Qt::MoveAction;
    } else if (std::strcmp(offer, "move-only") == 0) {
        offered = Qt::MoveAction;
        proposed = Qt::MoveAction;
    }
    Source source(QString::fromLocal8Bit(argv[5]), offered, proposed);
    source.setStyleSheet("background: teal");
    source.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    source.show();
    return application.exec();
}

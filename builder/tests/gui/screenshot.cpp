// Not a CTest entry: shows the main window with a bundled example and
// saves it as a PNG (path in DGNBLD_SCREENSHOT), to look at the ruler over
// the list. Run under a display: xvfb-run builder_gui_tests Screenshot
#include <QScreen>
#include <QTest>

#include "editors/problem/comment.h"
#include "fakes.h"
#include "framework/fileio.h"

class Screenshot : public QObject {
  Q_OBJECT
 private slots:
  void mainWindow() {
    QByteArray out = qgetenv("DGNBLD_SCREENSHOT");
    if (out.isEmpty()) QSKIP("DGNBLD_SCREENSHOT not set");
    Builder b;
    b.files.answers = {DG_EXAMPLES_DIR "/curved-bridge.inp"};
    b.doc().OnFileOpen();
    b.chooseType(0);
    b.view().m_cardList->SetCurSel(2);
    b.frame().resize(b.frame().sizeHint());
    b.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&b.frame()));
    QTest::qWait(300);
    QPixmap shot = b.frame().grab();
    QVERIFY(shot.save(QString::fromLocal8Bit(out)));
    // The ruler and the first lines, twice the size, to check the columns.
    QPoint at = b.view().ruler()->mapTo(&b.frame(), QPoint(0, 0));
    QPixmap zoom = shot.copy(QRect(at, QSize(650, 140))).scaled(1300, 280);
    QVERIFY(zoom.save(QString::fromLocal8Bit(out).replace(".png", "-zoom.png")));
    CComment dialog(CComment::IDD, &b.frame());
    dialog.m_fields = ParseProblemCard(b.doc().m_cards[0]);
    dialog.UpdateData(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QString::fromLocal8Bit(out).replace(".png", "-problem.png")));
  }
};

static RegisterTest reg("Screenshot", [] { return new Screenshot; });
#include "screenshot.moc"

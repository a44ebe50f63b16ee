#pragma once

#include <QObject>
#include <QPointer>

class DadosPeca;
class ImagemDados;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPoint;
class QProgressBar;
class QWidget;
class TfrmPrintPeca;
class VistaPeca;

namespace db {
class Dataset;
class TDM;
} // namespace db

// The part sheet as the main window starts it: the print icon's menu with
// its three options, the wait panel, the part's header row and figure
// holder, and ImprimePeca, which builds the sheet and previews or prints it.
class ImpressaoPeca : public QObject
{
    Q_OBJECT
public:
    ImpressaoPeca(QWidget *principal, VistaPeca *vista, db::TDM *dm);

    // The print icon was clicked: sets the menu's entries and pops it up.
    void Image2Click(const QPoint &posicao);
    void Figura1Click();
    void Lista1Click();
    void Tudo1Click();
    void ImprimePeca();
    // The report window, created on first use and kept; its captions are
    // translated on the first print.
    TfrmPrintPeca *frmPrintPeca();
    // A new report window in place of the kept one, captions as designed
    // (the phrase list reads them).
    TfrmPrintPeca *NovaJanelaRelatorio();

    QString OpcaoImpressao = QStringLiteral("TUDO");
    QMenu *PopupMenu2;
    QAction *Figura1;
    QAction *Lista1;
    QAction *Tudo1;
    QFrame *pnlGauge;
    QLabel *lblPrint;
    QProgressBar *Gauge1;
    ImagemDados *imgDBFiguraPrint;
    db::Dataset *tPecaPrint;

private:
    QWidget *m_principal;
    VistaPeca *m_vista;
    db::TDM *m_dm;
    QPointer<TfrmPrintPeca> m_frm;
    bool m_traduzido = false;
};

// The part's header row of the sheet, its fixed key turned into :CHAVE and
// its language columns in place.
db::Dataset *CriaTPecaPrint(db::TDM *dm, QObject *dono);

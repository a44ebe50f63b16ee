#pragma once

#include <QDialog>
#include <QStringList>

class BandedReport;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

// The preview of a prepared report: opens maximised on the whole first
// page, with page navigation, zoom, print and close. The controls the
// report's description names after the marker line "ESCONDER_CONTROLES"
// are left out for that report.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    ReportPreview(BandedReport *report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Shows the preview modally; returns when it is closed.
    static void Preview(BandedReport *report, QWidget *parent = nullptr);

    // The control names a description hides.
    static QStringList ControlesEscondidos(const QString &description);

    QPrintPreviewWidget *previewWidget() const { return m_preview; }

private:
    void atualizaPagina();
    void imprime();
    void salva();

    BandedReport *m_report;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_preview;
    QLabel *m_pagina;
};

#include "SaidaRelatorio.h"
#include "BandedReport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace {

QPageSize tamanhoPagina(const BandedReport &r)
{
    return QPageSize(r.pageSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

void mostra(QLabel *status, const QString &texto)
{
    if (!status)
        return;
    status->setText(texto);
    status->repaint();
}

} // namespace

void GeraPDF(const QList<const BandedReport *> &relatorios, const QString &arquivo, QLabel *status)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw std::runtime_error(saida.errorString().toStdString());
    const int dpi = BandedReport::pictureDpi();
    {
        QPdfWriter pdf(&saida);
        pdf.setResolution(dpi);
        pdf.setCreator(QCoreApplication::applicationName());
        if (!relatorios.isEmpty())
            pdf.setTitle(relatorios.first()->title);
        QPainter pintor;
        bool primeira = true;
        for (const BandedReport *r : relatorios) {
            const int total = int(r->pages().size());
            for (int i = 0; i < total; ++i) {
                mostra(status, QStringLiteral("Gerando PDF. Página %1 de %2").arg(i + 1).arg(total));
                const QPicture &pagina = r->pages().at(i);
                pdf.setPageLayout(QPageLayout(tamanhoPagina(*r), QPageLayout::Portrait, QMarginsF()));
                if (primeira) {
                    if (!pintor.begin(&pdf))
                        throw std::runtime_error("the PDF document cannot be started");
                    primeira = false;
                } else if (!pdf.newPage()) {
                    throw std::runtime_error("the PDF document cannot take another page");
                }
                pintor.drawPicture(0, 0, pagina);
            }
        }
        mostra(status, QStringLiteral("Salvando arquivo em disco..."));
        if (pintor.isActive())
            pintor.end();
    }
    if (!saida.commit())
        throw std::runtime_error(saida.errorString().toStdString());
}

void PreparaImpressora(const BandedReport &relatorio, QPrinter &impressora)
{
    impressora.setDocName(relatorio.title);
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(QPageSize(relatorio.pageSize, QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
}

void DesenhaPaginas(const BandedReport &relatorio, QPrinter &impressora)
{
    // A picture drawn on a device of another resolution is scaled to it by
    // the painter: the page fills the paper at its own size.
    QPainter pintor;
    for (int i = 0; i < relatorio.pages().size(); ++i) {
        if (i == 0 ? !pintor.begin(&impressora) : !impressora.newPage())
            throw std::runtime_error("the printer refused the page");
        pintor.drawPicture(0, 0, relatorio.pages().at(i));
    }
}

void ImprimeRelatorio(const BandedReport &relatorio, QPrinter &impressora)
{
    impressora.setDocName(relatorio.title);
    DesenhaPaginas(relatorio, impressora);
}

std::function<bool(QPrinter &)> &DialogoImpressora()
{
    static std::function<bool(QPrinter &)> dialogo = [](QPrinter &impressora) {
        QPrintDialog d(&impressora);
        return d.exec() == QDialog::Accepted;
    };
    return dialogo;
}

/*
 * Lays out a banded report into one QPicture per page, measuring in millimetres and drawing in
 * dots at dotsPerMm. prepare builds a Layout on its own stack and points m_layout at it for the
 * run, so pageNumber and spaceLeft only answer while a layout is running. executa opens the first
 * page and prints the title and column header. It then walks the rows through group headers,
 * detail, sub-details and group footers, prints the summary and closes the last page. grava
 * records each band into an Impressao, pendentes holds it while keepWithNext is set, and despeja
 * and coloca place it and break pages; finished pages go to pageReady when set, else into m_pages.
 */
#include "BandedReport.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace {

// One printing of a band: its drawing at the band's origin, its height and
// where it may be cut between pages.
struct Peca
{
    // Recorded in dots with the band's top at zero; desenha shifts it to the band's place on the
    // page.
    QPicture figura;
    // Extent in millimetres from the band's top; an atomic piece is never clipped, so it is drawn
    // whole or not at all.
    ReportPiece extensao;
    // A raster picture goes straight onto the page: recording it twice
    // would encode it twice.
    std::function<void(QPainter &)> direto;
};

struct Impressao
{
    QList<Peca> pecas;
    qreal altura = 0;
    // Bottoms of the atomic pieces, sorted by grava, used by coloca as the preferred places to cut
    // a band across pages.
    QList<qreal> cortes;
};

// Tolerance in millimetres for comparing positions, so a band that exactly fills the room left is
// not pushed to the next page by rounding.
constexpr qreal kFolga = 0.001;

} // namespace

struct BandedReport::Layout
{
    explicit Layout(BandedReport *relatorio) : r(relatorio) {}

    BandedReport *r;
    ReportContext contexto;
    QPicture pagina;
    QPainter pintor;
    // y is the current position in millimetres from the page top; topoCorpo is where the body
    // starts below the fixed headers, and fimCorpo is where the footer's room begins.
    qreal y = 0;
    qreal topoCorpo = 0;
    qreal fimCorpo = 0;
    // False while the first page opens, so the column header is not drawn above the title; executa
    // sets it afterwards, so every later page repeats it.
    bool cabecalhoColunas = false;
    QList<Impressao> pendentes;

    ReportBand *primeira(ReportBand::Kind kind) const
    {
        for (ReportBand *b : r->bands())
            if (b->kind == kind)
                return b;
        return nullptr;
    }
    QList<ReportBand *> todas(ReportBand::Kind kind) const
    {
        QList<ReportBand *> l;
        for (ReportBand *b : r->bands())
            if (b->kind == kind)
                l << b;
        return l;
    }
    qreal resta() const { return fimCorpo - y; }

    // Runs the band's event and records its drawing; false when it does not print.
    bool grava(ReportBand *b, Impressao &i)
    {
        if (!b || !b->enabled)
            return false;
        bool imprime = true;
        // The handler may veto printing or disable the band, so both are checked after it runs.
        if (b->beforePrint)
            b->beforePrint(imprime);
        if (!imprime || !b->enabled)
            return false;
        i.altura = b->stretchedHeight(contexto);
        if (b->color.isValid()) {
            // The background is a non-atomic piece covering the whole band, so each page slice
            // gets its own clipped part.
            Peca fundo{QPicture(), {0, i.altura, false}, {}};
            QPainter p(&fundo.figura);
            p.fillRect(contexto.toDots(QRectF(0, 0, r->bodyWidth(), i.altura)), b->color);
            p.end();
            i.pecas.append(fundo);
        }
        for (ReportElement *e : b->elements()) {
            if (!e->enabled)
                continue;
            if (auto *img = qobject_cast<ReportImage *>(e); img && img->drawing.isNull()) {
                Peca peca{QPicture(), e->pieces(contexto).first(), {}};
                // The capture copies the image, box, stretch flag and context, so the drawing made
                // later on the page uses the values from the time of recording.
                peca.direto = [imagem = img->image, caixa = img->geometry, esticar = img->stretch,
                               c = contexto](QPainter &p) {
                    ReportImage copia;
                    copia.image = imagem;
                    copia.geometry = caixa;
                    copia.stretch = esticar;
                    copia.paint(p, c);
                };
                i.pecas.append(peca);
                continue;
            }
            const QList<ReportPiece> partes = e->pieces(contexto);
            for (int k = 0; k < partes.size(); ++k) {
                Peca peca{QPicture(), partes[k], {}};
                QPainter p(&peca.figura);
                e->paintPiece(p, contexto, k);
                p.end();
                i.pecas.append(peca);
                if (partes[k].atomic)
                    i.cortes << partes[k].bottom;
            }
        }
        std::sort(i.cortes.begin(), i.cortes.end());
        if (b->afterPrint)
            b->afterPrint();
        return true;
    }

    // The slice [desde, desde + altura) of the band at the current place:
    // atomic pieces whole when they lie in it, the others clipped to it.
    void desenha(const Impressao &i, qreal desde, qreal altura)
    {
        const qreal d = contexto.dotsPerMm;
        // The origin is moved up by desde so that the slice starting there lands at y: with desde
        // 50 and y 20, band position 50 is drawn at 20 mm.
        const QPointF origem(r->margins.left() * d, (y - desde) * d);
        const QRectF fatia(r->margins.left() * d, y * d, r->bodyWidth() * d, altura * d);
        const auto pinta = [&](const Peca &p) {
            if (!p.direto) {
                pintor.drawPicture(origem, p.figura);
                return;
            }
            pintor.save();
            pintor.translate(origem);
            p.direto(pintor);
            pintor.restore();
        };
        for (const Peca &p : i.pecas) {
            const ReportPiece &e = p.extensao;
            if (e.atomic) {
                if (e.top >= desde - kFolga && e.bottom <= desde + altura + kFolga)
                    pinta(p);
                continue;
            }
            // Non-atomic pieces outside the slice are skipped, and the rest are clipped to the
            // slice's rectangle so nothing spills past the cut.
            if (e.bottom <= desde + kFolga || e.top >= desde + altura - kFolga)
                continue;
            pintor.save();
            pintor.setClipRect(fatia);
            pinta(p);
            pintor.restore();
        }
        y += altura;
    }

    // Bands that belong to the page itself: never broken, never moved.
    void fixa(ReportBand *b)
    {
        Impressao i;
        if (grava(b, i))
            desenha(i, 0, i.altura);
    }

    void iniciaPagina()
    {
        ++contexto.pageNumber;
        pagina = QPicture();
        pintor.begin(&pagina);
        y = r->margins.top();
        // The page footer's height is reserved at the bottom, so body bands stop above it.
        fimCorpo = r->pageSize.height() - r->margins.bottom();
        if (ReportBand *rodape = primeira(ReportBand::PageFooter); rodape && rodape->enabled)
            fimCorpo -= rodape->height;
        fixa(primeira(ReportBand::PageHeader));
        if (cabecalhoColunas)
            fixa(primeira(ReportBand::ColumnHeader));
        topoCorpo = y;
    }

    void fechaPagina()
    {
        if (ReportBand *rodape = primeira(ReportBand::PageFooter)) {
            // The footer is pinned to the bottom margin whatever y the body reached.
            y = r->pageSize.height() - r->margins.bottom() - rodape->height;
            fixa(rodape);
        }
        pintor.end();
        pagina.setBoundingRect(QRect(QPoint(), r->pageSizeDots()));
        if (r->pageReady)
            r->pageReady(std::exchange(pagina, QPicture()));
        else
            r->m_pages.append(pagina);
    }

    void novaPagina()
    {
        fechaPagina();
        iniciaPagina();
    }

    // A band printed once its kept predecessors are known: the group goes
    // to a new page when it does not fit where it stands.
    void imprime(ReportBand *b)
    {
        Impressao i;
        if (!grava(b, i))
            return;
        pendentes.append(i);
        if (!b->keepWithNext)
            despeja();
    }

    void despeja()
    {
        qreal total = 0;
        for (const Impressao &i : pendentes)
            total += i.altura;
        // A kept group that fits on a page starts one rather than be split;
        // a single band decides in coloca.
        if (pendentes.size() > 1 && total > resta() + kFolga && y > topoCorpo + kFolga &&
            total <= fimCorpo - topoCorpo + kFolga)
            novaPagina();
        // The queue is emptied before placing, so bands queued later start a fresh group.
        const QList<Impressao> grupo = std::exchange(pendentes, {});
        for (const Impressao &i : grupo)
            coloca(i);
    }

    // A band taller than the room left moves to the next page; one taller
    // than a whole page is cut at its last text line that fits, page by page.
    void coloca(const Impressao &i)
    {
        qreal desde = 0;
        for (;;) {
            const qreal falta = i.altura - desde;
            if (falta <= resta() + kFolga) {
                desenha(i, desde, falta);
                return;
            }
            // On the first slice, a band that fits on an empty page moves to one rather than being
            // cut, unless this page is already empty.
            if (desde == 0 && y > topoCorpo + kFolga && i.altura <= fimCorpo - topoCorpo + kFolga) {
                novaPagina();
                continue;
            }
            qreal corte = desde + resta();
            // Takes the last atomic bottom that is at or before the room's end but past desde:
            // with desde 0, 100 mm left and cortes {40, 95, 130}, the cut falls at 95.
            const auto it = std::upper_bound(i.cortes.begin(), i.cortes.end(), corte + kFolga);
            if (it != i.cortes.begin() && *(it - 1) > desde + kFolga)
                corte = *(it - 1);
            // A slice under 1 mm makes no progress; on an empty page nothing else can help, so
            // layout stops with an exception.
            if (corte - desde < 1) {
                if (y <= topoCorpo + kFolga)
                    throw std::runtime_error("report page has no room for its bands");
                novaPagina();
                continue;
            }
            desenha(i, desde, corte - desde);
            desde = corte;
            novaPagina();
        }
    }

    void imprimeLinha(const QList<ReportBand *> &subDetalhes)
    {
        imprime(primeira(ReportBand::Detail));
        for (ReportBand *s : subDetalhes) {
            // A sub-detail with no rowCount callback counts as zero rows and prints nothing, not
            // even its header or footer.
            const int n = s->enabled && s->rowCount ? s->rowCount() : 0;
            if (n <= 0)
                continue;
            imprime(s->header);
            for (int k = 0; k < n; ++k) {
                if (s->moveToRow)
                    s->moveToRow(k);
                imprime(s);
            }
            imprime(s->footer);
        }
    }

    void rodapesGrupo(const QList<ReportBand *> &grupos, qsizetype ate)
    {
        // Footers close from the innermost group out to the level that changed, the reverse of the
        // order their headers printed.
        for (qsizetype g = grupos.size() - 1; g >= ate; --g) {
            for (ReportBand *b : todas(ReportBand::GroupFooter))
                if (b->group == grupos[g])
                    imprime(b);
        }
    }

    void linhas()
    {
        const QList<ReportBand *> subDetalhes = todas(ReportBand::SubDetail);
        const QList<ReportBand *> grupos = todas(ReportBand::GroupHeader);
        // With no row source, the detail and sub-details print once.
        if (!r->rowCount) {
            imprimeLinha(subDetalhes);
            return;
        }
        QVariantList valores(grupos.size());
        const int n = r->rowCount();
        for (int row = 0; row < n; ++row) {
            if (r->moveToRow)
                r->moveToRow(row);
            qsizetype mudou = -1;
            // Only the outermost changed level is searched for; every level inside it gets a new
            // header too. Row 0 counts as a change, so every header prints at the start.
            for (qsizetype g = 0; g < grupos.size() && mudou < 0; ++g) {
                const QVariant v = grupos[g]->groupValue ? grupos[g]->groupValue() : QVariant();
                if (row == 0 || v != valores[g])
                    mudou = g;
            }
            if (mudou >= 0) {
                if (row > 0)
                    rodapesGrupo(grupos, mudou);
                for (qsizetype g = mudou; g < grupos.size(); ++g) {
                    valores[g] = grupos[g]->groupValue ? grupos[g]->groupValue() : QVariant();
                    imprime(grupos[g]);
                }
            }
            imprimeLinha(subDetalhes);
        }
        // Closing footers print only when there were rows, which matches the headers that were
        // opened.
        if (n > 0)
            rodapesGrupo(grupos, 0);
    }

    void executa()
    {
        contexto.dotsPerMm = dotsPerMm();
        iniciaPagina();
        imprime(primeira(ReportBand::Title));
        cabecalhoColunas = true;
        imprime(primeira(ReportBand::ColumnHeader));
        linhas();
        imprime(primeira(ReportBand::Summary));
        despeja();
        fechaPagina();
    }
};

BandedReport::BandedReport(QObject *parent) : QObject(parent) {}

BandedReport::~BandedReport() = default;

ReportBand *BandedReport::addBand(ReportBand::Kind kind, const QString &name, qreal height)
{
    auto *b = new ReportBand(kind, this);
    b->setObjectName(name);
    b->height = height;
    return b;
}

QList<ReportBand *> BandedReport::bands() const
{
    return findChildren<ReportBand *>(Qt::FindDirectChildrenOnly);
}

int BandedReport::pictureDpi()
{
    // Computed once from a QPicture's logical resolution, so recording and page size use the same
    // scale.
    static const int dpi = QPicture().logicalDpiY();
    return dpi;
}

qreal BandedReport::dotsPerMm()
{
    return pictureDpi() / 25.4;
}

QSize BandedReport::pageSizeDots() const
{
    // pageSize is in millimetres: for example, 210 mm at about 2.83 dots/mm (72 dpi) gives 595
    // dots.
    return QSizeF(pageSize * dotsPerMm()).toSize();
}

int BandedReport::pageNumber() const
{
    return m_layout ? m_layout->contexto.pageNumber : 0;
}

qreal BandedReport::spaceLeft() const
{
    return m_layout ? m_layout->resta() : 0;
}

void BandedReport::prepare()
{
    m_pages.clear();
    Layout layout(this);
    // m_layout points into this stack frame and is cleared on both exits, so it never outlives the
    // run.
    m_layout = &layout;
    try {
        if (beforePrint)
            beforePrint();
        layout.executa();
    } catch (...) {
        // On an exception the open painter is ended and partial pages are dropped before
        // rethrowing, so callers see either a whole report or none.
        if (layout.pintor.isActive())
            layout.pintor.end();
        m_layout = nullptr;
        m_pages.clear();
        throw;
    }
    m_layout = nullptr;
    if (afterPrint)
        afterPrint();
}

/*
 * Builds and runs the picture page: a group button with a drop-down of the other groups, a scroll
 * box of family tiles and a footer strip of page buttons. Choosing a group sets the GRUPO
 * parameter of tFotos, and when the tab is shown tabFotosShow reloads only if that group changed,
 * fills the first page and makes one button per further page. Each tile keeps its family key in
 * its "tag" property, which a click hands to the tab workspace. Resizes rescale the tile places
 * from their design positions and lay the strip out again.
 */
#include "PaginaImagens.h"
#include "BotaoPagina.h"
#include "ControlesVista.h"
#include "ImagemDados.h"
#include "ImagemVista.h"

#include "app/RotinasLayout.h"
#include "app/Visual.h"
#include "content/Estatisticas.h"
#include "db/Dataset.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/TSubGrupoTabSheet.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Same colour as the group buttons' stylesheet background; it fills the drop-down panel behind
// them.
const QColor kAzulGrupo(9, 85, 171);
// kVerdePagina marks the selected page and is read back as CorPaginaSelecionada; kAzulPagina is
// the arrows' colour, which every unselected page button takes.
const QColor kAzulPagina(0, 62, 144);
const QColor kVerdePagina(120, 177, 1);
const QColor kTextoFoto(0, 80, 160);

// Fixed heights of the top and footer strips; the scroll box takes the rest of the column.
constexpr int kAlturaTopo = 37;
constexpr int kAlturaRodape = 36;
// Page buttons are squares of this side, each followed by a gap widget kGapPagina wide.
constexpr int kLadoPagina = 29;
constexpr int kGapPagina = 6;
// Tile size, the same for every design place.
constexpr int kLarguraFoto = 159;
constexpr int kAlturaFoto = 158;
// Design places of the tiles: five columns, three rows, row by row.
constexpr int kColunas[] = {67, 259, 451, 643, 835};
// Tile n takes column (n-1)%5 and row (n-1)/5: tile 7 sits at (259, 174).
constexpr int kLinhas[] = {6, 174, 342};
// The scroll box the tiles were placed in: the columns centred with a
// margin of 67 pixels, the rows with 6 below the last one.
constexpr int kLarguraInicial = 1062;
// The last row ends at 342 + 158 = 500, and the 6-pixel margin below it gives 506.
constexpr int kAlturaInicial = 506;

// ("pnlFoto_", 7) gives "pnlFoto_7"; tiles and page buttons are found again by such names.
QString nomeNumerado(const char *prefixo, int n)
{
    return QString::fromLatin1(prefixo) + QString::number(n);
}

// Group buttons are flat, take no keyboard focus and lighten on hover; the leading space of their
// texts is the left indent.
QPushButton *botaoGrupo(QWidget *pai, const char *nome, const char *texto, int largura, int altura)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->resize(largura, altura);
    b->setFont(visual::verdana(13, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(9,85,171); color: white; border: none;"
                                    " text-align: left; padding-left: 6px; }"
                                    "QPushButton:hover { background: rgb(24,108,201); }"));
    return b;
}

// The white chevron drawn over the group button's right end.
QPixmap setaBaixo(int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal m = lado / 2.0;
    // For a side of 32 the points are (10,13), (16,19) and (22,13): a V 12 pixels wide centred in
    // the square.
    pintor.drawPolyline(QPolygonF{{m - 6, m - 3}, {m, m + 3}, {m + 6, m - 3}});
    return p;
}

// The arrows and the page numbers share this square shape; only text, font and colour differ.
BotaoPagina *botaoPagina(QWidget *pai, const char *nome, const QString &texto, const QFont &fonte,
                         const QColor &cor)
{
    auto *b = new BotaoPagina(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->resize(kLadoPagina, kLadoPagina);
    b->setText(texto);
    b->setFont(fonte);
    b->setCor(cor);
    return b;
}

} // namespace

PaginaImagens::PaginaImagens(db::TDM *dm, AreaAbas *abas, Estatisticas *estatisticas, QObject *parent)
    : QObject(parent), m_abas(abas), m_estatisticas(estatisticas)
{
    setObjectName(QStringLiteral("PaginaImagens"));
    // tFotos holds the family pictures; its GRUPO parameter picks the group to list.
    tFotos = ConsultaVista(this, dm->Banco, "tFotos");

    // The page is a panel moved into the picture tab; its three parts stack in a vertical layout
    // with no margins or spacing.
    pnlImagens = PainelBranco(abas->tabFotos, "pnlImagens");
    MovePainelParaAba(pnlImagens, abas->tabFotos);
    auto *coluna = new QVBoxLayout(pnlImagens);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // The three parts must exist before the layout takes them, and montaPaginas must run before
    // the design page colour is read below.
    montaTopo();
    montaFotos();
    montaPaginas();
    coluna->addWidget(pnlTopoImagens);
    // Stretch 1: only the scroll box absorbs height changes, the fixed strips keep theirs.
    coluna->addWidget(ScrollBoxImagens, 1);
    coluna->addWidget(pnlRodapeImagens);
    // The drop-down lies outside the layout and was made before the scroll box, so without this it
    // would sit beneath the tiles.
    pnlBuscaImg->raise();

    // The hidden picture control renders the photo of tFotos' current row.
    DBImage1 = new ImagemDados(QStringLiteral("FOTO"), pnlImagens);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->vincula(tFotos, QStringLiteral("FOTO"));
    DBImage1->setGuardiao(true);

    // What the start-up remembers: the selected page colour and the design
    // size of the scroll box the tile places were drawn for.
    CorPaginaSelecionada = pnlFotoPagina_1->cor();
    TamanhoInicialImagens = QSize(kLarguraInicial, kAlturaInicial);

    // Each time the picture tab becomes the current page tabFotosShow runs; it returns at once
    // when the group's pictures are already loaded.
    connect(abas, &AreaAbas::paginaMudou, this, [this](QWidget *pagina) {
        if (pagina == m_abas->tabFotos)
            tabFotosShow();
    });
    // Closing the tab only hides it, so the page and its loaded pictures remain for the next
    // visit.
    abas->DefineFechamento(abas->tabFotos, [this] { tabFotosClose(); });
    // A family tab takes its description from the family's row of tFotos.
    abas->vista(TipoAba::SubGrupo).preenche = [this](TProdutoTabSheet *aba, db::AbstractDataset *linha,
                                                     bool) {
        auto *s = static_cast<TSubGrupoTabSheet *>(aba);
        db::AbstractDataset *origem = linha;
        // When tFotos can locate the family's key, its row gives the description; otherwise the
        // row passed in does, and no active, non-empty source leaves it empty.
        if (tFotos->isActive() && tFotos->locate(QStringLiteral("CHAVE"), s->Chave))
            origem = tFotos;
        s->Descricao = origem && origem->isActive() && !origem->isEmpty()
                           ? origem->fieldByName(QStringLiteral("DESCRICAO")).asString()
                           : QString();
    };
}

void PaginaImagens::montaTopo()
{
    pnlTopoImagens = PainelBranco(pnlImagens, "pnlTopoImagens");
    pnlTopoImagens->setFixedHeight(kAlturaTopo);
    btnTipoImg = botaoGrupo(pnlTopoImagens, "btnTipoImg", " Geral", 205, 31);
    // The tooltip keeps the current group's name; SelecionaGrupoImagens hands it to the drop-down
    // button swapped in.
    btnTipoImg->setToolTip(btnTipoImg->text());
    // Centred on the 37-pixel strip: (37 - 31) / 2 = 3.
    btnTipoImg->move(0, (kAlturaTopo - 31) / 2);
    imgDown = new QLabel(pnlTopoImagens);
    imgDown->setObjectName(QStringLiteral("imgDown"));
    imgDown->setPixmap(setaBaixo(32));
    imgDown->resize(32, 32);
    imgDown->setCursor(Qt::PointingHandCursor);
    imgDown->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The chevron takes mouse presses itself, and the filter turns a left press into the same
    // toggle as the group button.
    imgDown->installEventFilter(this);
    connect(btnTipoImg, &QPushButton::clicked, this, &PaginaImagens::alternaBuscaImg);

    // A child of the whole page, not of the top strip, so it can hang below the strip over the
    // tiles; posicionaGrupo places it.
    pnlBuscaImg = new QFrame(pnlImagens);
    pnlBuscaImg->setObjectName(QStringLiteral("pnlBuscaImg"));
    pnlBuscaImg->resize(212, 110);
    pnlBuscaImg->setAutoFillBackground(true);
    QPalette p = pnlBuscaImg->palette();
    p.setColor(QPalette::Window, kAzulGrupo);
    pnlBuscaImg->setPalette(p);
    btnGrupoEletro = botaoGrupo(pnlBuscaImg, "btnGrupoEletro", " Eletrônicos", 197, 34);
    btnGrupoPneuma = botaoGrupo(pnlBuscaImg, "btnGrupoPneuma", " Pneumáticos", 197, 34);
    btnGrupoTest = botaoGrupo(pnlBuscaImg, "btnGrupoTest", " Equipamentos de Teste", 197, 34);
    // Buttons go at y 3, 38 and 73 with grey lines at 37 and 72; the last ends at 107, inside the
    // 110-pixel panel.
    int topo = 3;
    for (QPushButton *b : {btnGrupoEletro, btnGrupoPneuma, btnGrupoTest}) {
        b->move(7, topo);
        topo += 34;
        if (b != btnGrupoTest) {
            auto *linha = new QFrame(pnlBuscaImg);
            linha->setGeometry(7, topo, 197, 1);
            linha->setStyleSheet(QStringLiteral("background: rgb(160,160,160);"));
            topo += 1;
        }
        // Each drop-down button passes itself, so its text can be swapped with the group button's.
        connect(b, &QPushButton::clicked, this, [this, b] { SelecionaGrupoImagens(b); });
    }
    pnlBuscaImg->hide();
    // Resizes of the top strip lay the page out again through the filter.
    pnlTopoImagens->installEventFilter(this);
}

void PaginaImagens::montaFotos()
{
    ScrollBoxImagens = new QScrollArea(pnlImagens);
    ScrollBoxImagens->setObjectName(QStringLiteral("ScrollBoxImagens"));
    ScrollBoxImagens->setFrameShape(QFrame::NoFrame);
    // Not resizable: pnlFotos keeps the size ScrollBoxImagensResize gives it, so the box scrolls
    // when the tiles overflow.
    ScrollBoxImagens->setWidgetResizable(false);
    pnlFotos = PainelBranco(nullptr, "pnlFotos");
    ScrollBoxImagens->setWidget(pnlFotos);
    ScrollBoxImagens->viewport()->setAutoFillBackground(true);
    // The viewport takes the panel's palette, so the area beyond pnlFotos has the same background.
    ScrollBoxImagens->viewport()->setPalette(pnlFotos->palette());
    ScrollBoxImagens->installEventFilter(this);

    const QFont fonte = visual::verdana(13, true);
    for (int n = 1; n <= kFotosPorPagina; ++n) {
        const QPoint lugar(kColunas[(n - 1) % 5], kLinhas[(n - 1) / 5]);
        // Design place of tile n, kept so each resize scales from the design rather than from the
        // last scaled place.
        m_posicoesProjeto[size_t(n - 1)] = lugar;
        auto *pnl = new QFrame(pnlFotos);
        pnl->setObjectName(nomeNumerado("pnlFoto_", n));
        pnl->setGeometry(QRect(lugar, QSize(kLarguraFoto, kAlturaFoto)));
        pnl->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid silver; }")
                               .arg(pnl->objectName()));
        pnl->setCursor(Qt::PointingHandCursor);
        auto *img = new ImagemVista(pnl);
        img->setObjectName(nomeNumerado("imgFoto_", n));
        img->setGeometry(1, 1, 157, 109);
        img->setEsticar(true);
        auto *lbl = new QLabel(pnl);
        lbl->setObjectName(nomeNumerado("lblFoto_", n));
        // The image fills the tile inside its 1-pixel border, rows 1 to 109; the label starts at
        // 158 - 1 - 47 = 110, just under it.
        lbl->setGeometry(1, kAlturaFoto - 1 - 47, 157, 47);
        lbl->setAlignment(Qt::AlignCenter);
        lbl->setWordWrap(true);
        lbl->setFont(fonte);
        lbl->setStyleSheet(QStringLiteral("color: rgb(0,80,160); background: transparent; border: none;"));
        lbl->setContentsMargins(3, 0, 3, 0);
        // Image and label carry the click: a left release over either opens the tile's family.
        img->installEventFilter(this);
        lbl->installEventFilter(this);
        // Tiles start hidden; PreencheFoto shows those it fills.
        pnl->hide();
    }
}

void PaginaImagens::montaPaginas()
{
    pnlRodapeImagens = PainelBranco(pnlImagens, "pnlRodapeImagens");
    pnlRodapeImagens->setFixedHeight(kAlturaRodape);
    // Footer resizes also lay the page out again, which recentres the strip.
    pnlRodapeImagens->installEventFilter(this);
    pnlPaginas = new QWidget(pnlRodapeImagens);
    pnlPaginas->setObjectName(QStringLiteral("pnlPaginas"));

    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(16);
    courier.setBold(true);
    QFont arialBlack(QStringLiteral("Arial Black"));
    arialBlack.setStyleHint(QFont::SansSerif);
    arialBlack.setPixelSize(16);
    arialBlack.setWeight(QFont::Black);
    pnlFotoPaginaAnt = botaoPagina(pnlPaginas, "pnlFotoPaginaAnt", QStringLiteral("<"), courier, kAzulPagina);
    pnlFotoPaginaProx =
        botaoPagina(pnlPaginas, "pnlFotoPaginaProx", QStringLiteral(">"), courier, kAzulPagina);
    pnlFotoPagina_1 =
        botaoPagina(pnlPaginas, "pnlFotoPagina_1", QStringLiteral("1"), arialBlack, kVerdePagina);
    // bvlFoto_1 is the gap after page 1; criaPagina copies it and button 1 for every further page.
    bvlFoto_1 = new QWidget(pnlPaginas);
    bvlFoto_1->setObjectName(QStringLiteral("bvlFoto_1"));
    bvlFoto_1->resize(kGapPagina, kLadoPagina);
    pnlFotoPaginaAnt->OnClick = [this](BotaoPagina *) { pnlFotoPaginaAntClick(); };
    pnlFotoPaginaProx->OnClick = [this](BotaoPagina *) { pnlFotoPaginaProxClick(); };
    // This handler receives the clicked button, so criaPagina can give every new page the same
    // OnClick.
    pnlFotoPagina_1->OnClick = [this](BotaoPagina *b) { pnlFotoPaginaClick(b); };
    // The strip appears only once a group has more than one page.
    pnlPaginas->hide();
}

// Maps a group caption to its one-letter GRUPO value by comparing trimmed text with each name
// passed through Traduz, so " Geral" matches "Geral"; an unknown caption gives an empty string.
QString PaginaImagens::CodigoGrupo(const QString &legenda)
{
    static const std::pair<const char *, const char *> grupos[] = {
        {"Geral", "X"}, {"Eletrônicos", "E"}, {"Pneumáticos", "P"}, {"Equipamentos de Teste", "T"}};
    const QString texto = legenda.trimmed();
    for (const auto &[nome, codigo] : grupos) {
        if (texto == Traduz(QString::fromUtf8(nome)).trimmed())
            return QString::fromLatin1(codigo);
    }
    return {};
}

// 259 at 150% is 388.5, which becomes 388.
int PaginaImagens::PosicaoEscalada(int projeto, double fatorPorcento)
{
    // nearbyint follows the default rounding mode: to nearest, halves even.
    return int(std::nearbyint(projeto * fatorPorcento / 100.0));
}

QWidget *PaginaImagens::tile(const char *prefixo, int n) const
{
    // Searches every level below pnlFotos, so the image and label inside each tile frame are found
    // too.
    return pnlFotos->findChild<QWidget *>(nomeNumerado(prefixo, n));
}

BotaoPagina *PaginaImagens::BotaoDaPagina(int numero) const
{
    // Direct children of the strip only; a missing number gives null, which the page counting and
    // the arrows rely on.
    return pnlPaginas->findChild<BotaoPagina *>(nomeNumerado("pnlFotoPagina_", numero),
                                                Qt::FindDirectChildrenOnly);
}

// Counts up to the first missing number: with buttons 1 to 4, BotaoDaPagina(5) is null and 4 is
// returned. Button 1 is counted without a lookup.
int PaginaImagens::QuantidadePaginas() const
{
    int n = 1;
    while (BotaoDaPagina(n + 1))
        ++n;
    return n;
}

// The number follows the underscore of the current button's name: pnlFotoPagina_3 gives 3. With no
// current page it is 1.
int PaginaImagens::NumeroPaginaAtual() const
{
    if (!PaginaAtual)
        return 1;
    return PaginaAtual->objectName().section(QLatin1Char('_'), 1).toInt();
}

void PaginaImagens::btnBuscaImagensClick()
{
    // Option 5 is counted only when the tab was not already showing.
    if (m_estatisticas && !m_abas->AbaVisivel(m_abas->tabFotos))
        m_estatisticas->ContaOpcao(5);
    // The group button itself is passed, so no caption swap happens and the current group is
    // shown.
    SelecionaGrupoImagens(btnTipoImg);
}

void PaginaImagens::SelecionaGrupoImagens(QAbstractButton *botao)
{
    // The group button shows the chosen group; the drop-down the other three.
    if (botao->text() != btnTipoImg->text()) {
        // With Geral shown and Pneumáticos clicked, the group button takes Pneumáticos and that
        // drop-down button takes Geral from the tooltip.
        const QString escolhida = botao->text();
        botao->setText(btnTipoImg->toolTip());
        btnTipoImg->setText(escolhida);
        btnTipoImg->setToolTip(escolhida);
    }
    const QString codigo = CodigoGrupo(btnTipoImg->text());
    const QVariant atual = tFotos->param(QStringLiteral("GRUPO"));
    // When GRUPO already holds this code, ImagensCarregadas stays true and tabFotosShow returns at
    // once; otherwise the query is closed so that tabFotosShow opens it again with the new
    // parameter.
    ImagensCarregadas = atual.isValid() && !atual.isNull() && atual.toString() == codigo;
    pnlBuscaImg->hide();
    if (!ImagensCarregadas) {
        tFotos->close();
        tFotos->setParam(QStringLiteral("GRUPO"), codigo);
    }
    // Shown again when it is already the active page: the show runs either way.
    m_abas->MostraPagina(m_abas->tabFotos);
}

void PaginaImagens::tabFotosShow()
{
    if (ImagensCarregadas)
        return;
    ImagensCarregadas = true;
    posicionaGrupo();

    // Clears the former group: the strip and every tile are hidden, and page buttons from 2 upward
    // are deleted with their gaps; button 1 and its gap stay as the template.
    pnlPaginas->hide();
    for (int n = 1; n <= kFotosPorPagina; ++n)
        tile("pnlFoto_", n)->hide();
    for (int n = 2; BotaoDaPagina(n); ++n) {
        delete BotaoDaPagina(n);
        delete pnlPaginas->findChild<QWidget *>(nomeNumerado("bvlFoto_", n), Qt::FindDirectChildrenOnly);
    }

    if (!tFotos->isActive())
        tFotos->open();
    // All rows are fetched so that recordCount below counts every family of the group.
    tFotos->fetchAll();
    tFotos->first();
    preencheDaqui();

    // A group of one page keeps the design button as its current page, so
    // that the page of a former group is never looked up again.
    PaginaAtual = pnlFotoPagina_1;
    pnlFotoPagina_1->setCor(CorPaginaSelecionada);
    const int familias = tFotos->recordCount();
    if (familias > kFotosPorPagina) {
        // Pages round up: one family more than a page holds gives two pages, the second with that
        // one family.
        const int paginas = (familias + kFotosPorPagina - 1) / kFotosPorPagina;
        for (int n = 2; n <= paginas; ++n)
            criaPagina(n);
        pnlPaginas->show();
    }
    // Places the tiles and the page strip for the current size.
    ScrollBoxImagensResize();
}

void PaginaImagens::criaPagina(int numero)
{
    // A copy of design button 1 with its click handler, numbered and given the unselected colour;
    // its place is left to dispoePaginas.
    auto *b = new BotaoPagina;
    CopiaPropriedades(pnlFotoPagina_1, b);
    b->OnClick = pnlFotoPagina_1->OnClick;
    b->setObjectName(nomeNumerado("pnlFotoPagina_", numero));
    b->setParent(pnlPaginas);
    b->setCor(pnlFotoPaginaAnt->cor());
    b->setText(QString::number(numero));
    auto *gap = new QWidget;
    CopiaPropriedades(bvlFoto_1, gap);
    gap->setObjectName(nomeNumerado("bvlFoto_", numero));
    gap->setParent(pnlPaginas);
}

void PaginaImagens::PreencheFoto(int n)
{
    // DBImage1 follows tFotos' current row, so photo, description and key all come from the same
    // family; the key goes into the tile's tag for the click that opens it.
    static_cast<ImagemVista *>(tile("imgFoto_", n))->setImagem(DBImage1->imagem());
    static_cast<QLabel *>(tile("lblFoto_", n))
        ->setText(tFotos->fieldByName(QStringLiteral("DESCRICAO")).asString());
    QWidget *pnl = tile("pnlFoto_", n);
    pnl->setProperty("tag", tFotos->fieldByName(QStringLiteral("CHAVE")).asInteger());
    pnl->show();
}

void PaginaImagens::preencheDaqui()
{
    // Fills from the current row until the page is full or rows run out, leaving the cursor after
    // the last row used; unfilled tiles keep their state, so callers hide or clear them first.
    for (int n = 1; n <= kFotosPorPagina && !tFotos->eof(); ++n) {
        PreencheFoto(n);
        tFotos->next();
    }
}

void PaginaImagens::limpaFoto(int n)
{
    static_cast<ImagemVista *>(tile("imgFoto_", n))->setImagem(QImage());
    static_cast<QLabel *>(tile("lblFoto_", n))->clear();
    tile("pnlFoto_", n)->hide();
}

void PaginaImagens::pnlFotoPaginaClick(BotaoPagina *pagina)
{
    // A button already in the selected colour is the current page, so clicking it does nothing.
    if (pagina->cor() == CorPaginaSelecionada)
        return;
    PaginaAtual = pagina;
    const int numero = NumeroPaginaAtual();
    // Every tile is cleared first, so a short last page shows nothing from the page before it.
    for (int n = 1; n <= kFotosPorPagina; ++n)
        limpaFoto(n);
    // Every direct page button, arrows included, takes the unselected colour, which is the arrows'
    // own.
    for (BotaoPagina *b : pnlPaginas->findChildren<BotaoPagina *>(Qt::FindDirectChildrenOnly))
        b->setCor(pnlFotoPaginaAnt->cor());
    pagina->setCor(CorPaginaSelecionada);
    tFotos->first();
    // Skips the rows of earlier pages, (numero - 1) × kFotosPorPagina of them; eof ends the walk
    // on a short query.
    for (int i = 0; i < (numero - 1) * kFotosPorPagina && !tFotos->eof(); ++i)
        tFotos->next();
    preencheDaqui();
    // Lays the strip out again so the window of page numbers follows the chosen page.
    dispoePaginas();
}

void PaginaImagens::pnlFotoPaginaAntClick()
{
    // On page 1 there is no button 0 and on the last page no next one, so the arrow does nothing;
    // otherwise the neighbour button is clicked through Clica.
    if (BotaoPagina *b = BotaoDaPagina(NumeroPaginaAtual() - 1))
        b->Clica();
}

void PaginaImagens::pnlFotoPaginaProxClick()
{
    if (BotaoPagina *b = BotaoDaPagina(NumeroPaginaAtual() + 1))
        b->Clica();
}

void PaginaImagens::alternaBuscaImg()
{
    pnlBuscaImg->setVisible(!pnlBuscaImg->isVisible());
    // Raised each time so the opened drop-down stays above the tiles.
    pnlBuscaImg->raise();
}

void PaginaImagens::posicionaGrupo()
{
    CentralizaControle(btnTipoImg, true, false);
    // The drop-down hangs one pixel under the top strip at the group button's x; the chevron sits
    // over the button's right end, centred on its height.
    pnlBuscaImg->move(pnlTopoImagens->x() + btnTipoImg->x(), pnlTopoImagens->geometry().bottom() + 1);
    imgDown->move(btnTipoImg->x() + btnTipoImg->width() - imgDown->width(),
                  btnTipoImg->y() + (btnTipoImg->height() - imgDown->height()) / 2);
}

void PaginaImagens::dispoePaginas()
{
    // "<", 5 pixels, ">", 16 pixels, then each page button with its gap.
    pnlFotoPaginaAnt->move(0, 0);
    pnlFotoPaginaProx->move(kLadoPagina + 5, 0);
    // Page buttons start at 29 + 5 + 29 + 16 = 79 and step by 29 + 6 = 35.
    int x = 2 * kLadoPagina + 5 + 16;
    const int passo = kLadoPagina + kGapPagina;

    // Many pages do not fit the strip: a window of page numbers around the
    // current page is shown, so "<", ">" and the current page stay in reach.
    const int paginas = QuantidadePaginas();
    // With a 500-pixel footer, (500 - 79) / 35 = 12 buttons fit; a footer not wider than 79 shows
    // them all.
    const int cabem =
        pnlRodapeImagens->width() > x ? std::max(1, (pnlRodapeImagens->width() - x) / passo) : paginas;
    int primeira = 1;
    int ultima = paginas;
    if (paginas > cabem) {
        // The window centres on the current page, clamped to the ends: with 20 pages, 12 fitting
        // and page 15 current, 15 - 5 = 10 is clamped to 20 - 12 + 1 = 9, so pages 9 to 20 show.
        primeira = std::clamp(NumeroPaginaAtual() - (cabem - 1) / 2, 1, paginas - cabem + 1);
        ultima = primeira + cabem - 1;
    }
    for (int n = 1; n <= paginas; ++n) {
        BotaoPagina *b = BotaoDaPagina(n);
        QWidget *gap =
            pnlPaginas->findChild<QWidget *>(nomeNumerado("bvlFoto_", n), Qt::FindDirectChildrenOnly);
        const bool mostra = n >= primeira && n <= ultima;
        b->setVisible(mostra);
        if (gap)
            gap->setVisible(mostra);
        if (!mostra)
            continue;
        b->move(x, 0);
        if (gap)
            gap->move(x + kLadoPagina, 0);
        x += passo;
    }
    // The strip ends after the last shown gap and is centred in the footer both ways: twelve
    // buttons give 79 + 12 × 35 = 499.
    pnlPaginas->resize(x, kLadoPagina);
    pnlPaginas->move((pnlRodapeImagens->width() - pnlPaginas->width()) / 2,
                     (pnlRodapeImagens->height() - kLadoPagina) / 2);
}

void PaginaImagens::ScrollBoxImagensResize()
{
    posicionaGrupo();
    if (!TamanhoInicialImagens.isEmpty()) {
        // Factors are percentages of the design size: a box 1593 wide gives 1593 × 100 / 1062 =
        // 150, so column 259 moves to 388.
        const double fx = ScrollBoxImagens->width() * 100.0 / TamanhoInicialImagens.width();
        const double fy = ScrollBoxImagens->height() * 100.0 / TamanhoInicialImagens.height();
        QRect ocupado;
        for (int n = 1; n <= kFotosPorPagina; ++n) {
            const QPoint &p = m_posicoesProjeto[size_t(n - 1)];
            QWidget *pnl = tile("pnlFoto_", n);
            pnl->move(PosicaoEscalada(p.x(), fx), PosicaoEscalada(p.y(), fy));
            // Hidden tiles count as well, so the panel keeps one size whichever page is shown.
            ocupado |= pnl->geometry();
        }
        // A box smaller than the tiles scrolls to the ones it cannot show;
        // the vertical bar's width is not taken for a horizontal bar.
        const QSize visivel = ScrollBoxImagens->maximumViewportSize();
        // Keeps the design margin of kLinhas[0] under the last row: at 100% this is 499 + 1 + 6 =
        // 506.
        const int altura = ocupado.bottom() + 1 + kLinhas[0];
        const int barra =
            altura > visivel.height() ? ScrollBoxImagens->verticalScrollBar()->sizeHint().width() : 0;
        // Never smaller than the visible area, so a large window shows no scroll bars and the
        // panel fills it.
        pnlFotos->resize(std::max(visivel.width() - barra, ocupado.right() + 1),
                         std::max(visivel.height(), altura));
    }
    dispoePaginas();
}

void PaginaImagens::tabFotosClose()
{
    const int i = m_abas->pagPrincipal->indexOf(m_abas->tabFotos);
    // A tab that is not found gives -1, and nothing happens.
    if (i >= 0)
        m_abas->pagPrincipal->setTabVisible(i, false);
}

void PaginaImagens::AbrirSubGrupo(int chaveFamilia)
{
    m_abas->AbrirSubGrupo(chaveFamilia);
}

bool PaginaImagens::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Resize:
        // Resizes of the box or of either strip change what fits, so the page is laid out again.
        if (objeto == ScrollBoxImagens || objeto == pnlTopoImagens || objeto == pnlRodapeImagens)
            ScrollBoxImagensResize();
        break;
    case QEvent::MouseButtonPress:
        // A left press on the chevron toggles the drop-down and is consumed here.
        if (objeto == imgDown && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            alternaBuscaImg();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *w = qobject_cast<QWidget *>(objeto);
        auto *clique = static_cast<QMouseEvent *>(evento);
        const QString nome = w ? w->objectName() : QString();
        // Only a left release still inside the image or label opens the family, so dragging off a
        // tile cancels it; the key comes from the tile frame holding either.
        if (w && clique->button() == Qt::LeftButton && w->rect().contains(clique->position().toPoint()) &&
            (nome.startsWith(QLatin1String("imgFoto_")) || nome.startsWith(QLatin1String("lblFoto_")))) {
            AbrirSubGrupo(w->parentWidget()->property("tag").toInt());
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Every other event goes on to its target unchanged.
    return QObject::eventFilter(objeto, evento);
}

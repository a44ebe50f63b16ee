/*
 * Builds a pale strip inside the part panel that lists the parts the shown part replaced and the
 * parts that replace it as rich-text links, with two compare buttons. The constructor wires link
 * clicks to abre, link hovering to dica, the buttons to their click handlers, and the tab area's
 * page change to Atualiza. Atualiza reads the chain and keeps the shown part's key, number and
 * description; elo, the compare checks and produtoAtual all work on that stored state until the
 * next Atualiza. The compare buttons act only while the compara callback is set.
 */
#include "PainelCadeiaSubstituicao.h"
#include "ControlesVista.h"
#include "PainelPeca.h"
#include "VistaComparacao.h"
#include "VistaPeca.h"

#include "app/RotinasTexto.h"
#include "app/Visual.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"
#include "search/AreaAbas.h"
#include "search/TPecaTabSheet.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

namespace {

// Bold 12 rich-text label whose links answer both mouse and keyboard; word wrap lets a long chain
// break over several lines instead of widening the strip.
QLabel *rotuloCadeia(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(visual::verdana(12, true));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setWordWrap(true);
    // Filled with part numbers: neither the translation pass nor the
    // phrase list takes it.
    l->setProperty("tag", 1);
    return l;
}

// The caption is read as UTF-8 because the captions passed in carry accented letters.
QPushButton *botao(QWidget *pai, const char *nome, const char *texto)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFont(visual::verdana(12, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

PainelCadeiaSubstituicao::PainelCadeiaSubstituicao(VistaPeca *peca, AreaAbas *abas, db::TDM *dm,
                                                   QObject *parent)
    : QObject(parent), m_peca(peca), m_abas(abas), m_dm(dm)
{
    setObjectName(QStringLiteral("PainelCadeiaSubstituicao"));
    QWidget *pnlPeca = peca->painel()->pnlPeca;
    pnlCadeiaSubst = new QFrame(pnlPeca);
    pnlCadeiaSubst->setObjectName(QStringLiteral("pnlCadeiaSubst"));
    pnlCadeiaSubst->setAutoFillBackground(true);
    QPalette p = pnlCadeiaSubst->palette();
    p.setColor(QPalette::Window, QColor(255, 246, 228));
    pnlCadeiaSubst->setPalette(p);
    auto *linha = new QHBoxLayout(pnlCadeiaSubst);
    linha->setContentsMargins(8, 3, 8, 3);
    linha->setSpacing(6);

    lblSubstitui = RotuloVista(pnlCadeiaSubst, "lblSubstitui", "Substitui");
    lblCadeiaAnteriores = rotuloCadeia(pnlCadeiaSubst, "lblCadeiaAnteriores");
    lblSubstituidoPor = RotuloVista(pnlCadeiaSubst, "lblSubstituidoPor", "Substituído por");
    lblCadeiaSubstitutos = rotuloCadeia(pnlCadeiaSubst, "lblCadeiaSubstitutos");
    for (QLabel *l : {lblSubstitui, lblSubstituidoPor})
        l->setFont(visual::verdana(12, true));
    btnComparaAnterior = botao(pnlCadeiaSubst, "btnComparaAnterior", "Comparar com o anterior");
    btnComparaSubstituto = botao(pnlCadeiaSubst, "btnComparaSubstituto", "Comparar com o substituto");
    linha->addWidget(lblSubstitui);
    linha->addWidget(lblCadeiaAnteriores);
    linha->addSpacing(24);
    linha->addWidget(lblSubstituidoPor);
    linha->addWidget(lblCadeiaSubstitutos);
    linha->addStretch(1);
    linha->addSpacing(12);
    linha->addWidget(btnComparaAnterior);
    linha->addWidget(btnComparaSubstituto);
    // Stays hidden until Atualiza finds at least one predecessor or substitute.
    pnlCadeiaSubst->hide();
    // Right under the header, above the lists.
    if (auto *coluna = qobject_cast<QBoxLayout *>(pnlPeca->layout()))
        coluna->insertWidget(1, pnlCadeiaSubst);

    for (QLabel *l : {lblCadeiaAnteriores, lblCadeiaSubstitutos}) {
        connect(l, &QLabel::linkActivated, this, &PainelCadeiaSubstituicao::abre);
        // The label is captured so the tooltip is set on the label actually hovered; leaving a
        // link emits an empty string, which dica turns into a cleared tooltip.
        connect(l, &QLabel::linkHovered, this, [this, l](const QString &link) { dica(l, link); });
    }
    connect(btnComparaSubstituto, &QPushButton::clicked, this,
            &PainelCadeiaSubstituicao::btnComparaSubstitutoClick);
    connect(btnComparaAnterior, &QPushButton::clicked, this,
            &PainelCadeiaSubstituicao::btnComparaAnteriorClick);
    // The panel is shared between part tabs, so it refills only when the newly shown page is a
    // part tab and is the one currently holding the panel; any other page leaves it as it is.
    connect(abas, &AreaAbas::paginaMudou, this, [this](QWidget *pagina) {
        auto *aba = dynamic_cast<TPecaTabSheet *>(pagina);
        if (aba && aba == m_peca->AbaComPainel())
            Atualiza(aba);
    });
}

// Example: two predecessors and no substitutes show the "Substitui" pair, hide the "Substituído
// por" pair and the substitute button, and show the strip; with both lists empty the whole strip
// is hidden.
void PainelCadeiaSubstituicao::Atualiza(TPecaTabSheet *aba)
{
    m_chave = aba->Chave;
    m_numTelka = aba->NumTelka;
    m_descricao = aba->Descricao;
    m_cadeia = CadeiaSubstituicao::Le(m_dm->Banco, aba->Chave, SufixoIdioma());
    const bool anteriores = !m_cadeia.anteriores.isEmpty();
    const bool substitutos = !m_cadeia.substitutos.isEmpty();
    lblCadeiaAnteriores->setText(links(m_cadeia.anteriores, QStringLiteral(", ")));
    // Predecessors are joined with commas, substitutes with arrows as a chain; when cicloPara is
    // positive the loop marker is appended after the last arrow.
    QString seguintes = links(m_cadeia.substitutos, QStringLiteral(" → "));
    if (m_cadeia.cicloPara > 0)
        seguintes += QStringLiteral(" → ") + textoCiclo();
    lblCadeiaSubstitutos->setText(seguintes);
    for (QWidget *w : {static_cast<QWidget *>(lblSubstitui), static_cast<QWidget *>(lblCadeiaAnteriores)})
        w->setVisible(anteriores);
    for (QWidget *w :
         {static_cast<QWidget *>(lblSubstituidoPor), static_cast<QWidget *>(lblCadeiaSubstitutos)})
        w->setVisible(substitutos);
    // A std::function tests false when unset, so without a compara callback neither button is
    // shown whatever the chain holds.
    btnComparaAnterior->setVisible(compara && anteriorComparavel());
    btnComparaSubstituto->setVisible(compara && substitutoComparavel());
    pnlCadeiaSubst->setVisible(anteriores || substitutos);
}

// Each part as its number: a link when the part opens in this market, grey
// text when it does not; an inactive part says so.
QString PainelCadeiaSubstituicao::links(const QVector<EloSubstituicao> &elos, const QString &separador) const
{
    // The href is the part's key in decimal, which abre and dica read back with toInt; numbers and
    // translated texts are HTML-escaped before going into the markup.
    QStringList partes;
    for (const EloSubstituicao &e : elos) {
        const QString numero = FormataNumeroTelka(e.numTelka).toHtmlEscaped();
        QString parte;
        if (e.noMercado)
            parte = QStringLiteral("<a href=\"%1\" style=\"color:#0050a0;\">%2</a>").arg(e.chave).arg(numero);
        else
            parte = QStringLiteral("<span style=\"color:#808080;\">%1 (%2)</span>")
                        .arg(numero, Traduz(QStringLiteral("não publicado neste mercado")).toHtmlEscaped());
        if (!e.ativo)
            parte += QStringLiteral(" <span style=\"color:#808080;\">(%1)</span>")
                         .arg(Traduz(QStringLiteral("inativo")).toHtmlEscaped());
        partes << parte;
    }
    return partes.join(separador);
}

// Looks up the key the chain loops back to; when that key is in neither list, the shown part's own
// number is printed instead.
QString PainelCadeiaSubstituicao::textoCiclo() const
{
    const EloSubstituicao *volta = elo(m_cadeia.cicloPara);
    const QString numero = FormataNumeroTelka(volta ? volta->numTelka : m_numTelka).toHtmlEscaped();
    return QStringLiteral("<span style=\"color:#c00000;\">↻ %1 %2</span>")
        .arg(Traduz(QStringLiteral("volta a")).toHtmlEscaped(), numero);
}

// Substitutes are searched before predecessors and the first match wins; the pointer points into
// m_cadeia and is only valid until the next Atualiza replaces it.
const EloSubstituicao *PainelCadeiaSubstituicao::elo(int chave) const
{
    for (const QVector<EloSubstituicao> *lista : {&m_cadeia.substitutos, &m_cadeia.anteriores}) {
        for (const EloSubstituicao &e : *lista) {
            if (e.chave == chave)
                return &e;
        }
    }
    return nullptr;
}

// A link that is not a number yields key 0 and normally no match; parts outside the market are
// rejected here as well as being drawn without a link. The tooltip is hidden first so it does not
// linger over the new tab.
void PainelCadeiaSubstituicao::abre(const QString &link)
{
    const EloSubstituicao *e = elo(link.toInt());
    if (!e || !e->noMercado)
        return;
    QToolTip::hideText();
    // The peca flag chooses between opening a part tab and a component tab for the same key.
    if (e->peca)
        m_abas->AbrirPeca(e->chave);
    else
        m_abas->AbrirComponente(e->chave);
}

// An empty link, sent when the mouse leaves a link, clears the tooltip.
void PainelCadeiaSubstituicao::dica(QLabel *rotulo, const QString &link)
{
    const EloSubstituicao *e = link.isEmpty() ? nullptr : elo(link.toInt());
    rotulo->setToolTip(e ? e->descricao + QLatin1Char('\n') +
                               Traduz(QStringLiteral("Clique para abrir o Produto"))
                         : QString());
}

// Only parts proper published in the market can be compared.
const EloSubstituicao *PainelCadeiaSubstituicao::anteriorComparavel() const
{
    // Only the first diretos entries of the predecessors are examined, and the first that is a
    // part in the market wins; diretos must not exceed the list's size, as operator[] is
    // unchecked.
    for (int i = 0; i < m_cadeia.diretos; ++i) {
        const EloSubstituicao &e = m_cadeia.anteriores[i];
        if (e.peca && e.noMercado)
            return &e;
    }
    return nullptr;
}

const EloSubstituicao *PainelCadeiaSubstituicao::substitutoComparavel() const
{
    // Only the first substitute is considered; later ones are never a fallback.
    if (m_cadeia.substitutos.isEmpty())
        return nullptr;
    const EloSubstituicao &e = m_cadeia.substitutos.first();
    return e.peca && e.noMercado ? &e : nullptr;
}

ProdutoComparado PainelCadeiaSubstituicao::produto(const EloSubstituicao &e) const
{
    return {e.chave, e.numTelka, e.descricao, false};
}

ProdutoComparado PainelCadeiaSubstituicao::produtoAtual() const
{
    return {m_chave, m_numTelka, m_descricao, false};
}

void PainelCadeiaSubstituicao::btnComparaSubstitutoClick()
{
    // The shown part goes in as the older product and the substitute as the newer, matching
    // compara's (antigo, novo) order.
    if (const EloSubstituicao *e = substitutoComparavel(); e && compara)
        compara(produtoAtual(), produto(*e));
}

void PainelCadeiaSubstituicao::btnComparaAnteriorClick()
{
    // Here the predecessor is the older product and the shown part the newer.
    if (const EloSubstituicao *e = anteriorComparavel(); e && compara)
        compara(produto(*e), produtoAtual());
}

#include "Informativos.h"

#include "ControlesConteudo.h"
#include "DocumentosConteudo.h"
#include "InformativosMercado.h"

#include "app/Globais.h"
#include "app/RotinasDados.h"
#include "app/RotinasLayout.h"
#include "app/RotinasMensagens.h"
#include "app/RotinasTexto.h"
#include "app/Visual.h"
#include "db/ConsultasPrincipal.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/TDM.h"
#include "i18n/Traduz.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Design places of the page (the block is centred in wider pages).
constexpr int kMargem = 20;
constexpr int kTopoGrade = 140;
constexpr int kLarguraGrade = 470;
constexpr int kEspacoNoticias = 30;
// The line of the list queries that takes the search condition.
constexpr int kLinhaCondicao = 6;

} // namespace

Informativos::Informativos(QWidget *principal, db::TDM *dm, QTabWidget *pagPrincipal,
                           QPushButton *btnInformativos, QLabel *Notify)
    : QObject(principal), Lidos(ArquivoEstado(QStringLiteral("Info.dll"))), m_principal(principal), m_dm(dm),
      m_paginas(pagPrincipal), m_btnInformativos(btnInformativos), m_notify(Notify)
{
    setObjectName(QStringLiteral("Informativos"));
    tabInfo = pagPrincipal->findChild<QWidget *>(QStringLiteral("tabInfo"));
    auto consulta = [this, dm](const char *nome) {
        auto *d = new db::Dataset(dm->Banco, this);
        d->setObjectName(QLatin1String(nome));
        d->setSelectSql(db::ConsultaProjeto(d->objectName()));
        return d;
    };
    tInfo = consulta("tInfo");
    tInfoLidos = consulta("tInfoLidos");
    tInfosPesquisa = consulta("tInfosPesquisa");
    connect(tInfo, &db::AbstractDataset::beforeOpen, this, &Informativos::tInfoBeforeOpen);
    connect(tInfoLidos, &db::AbstractDataset::beforeOpen, this, &Informativos::tInfoLidosBeforeOpen);

    montaPagina();
    Mercado = new InformativosMercado(tabInfo, dm->tParam, this);
    tabInfoResize();

    connect(btnInformativos, &QPushButton::clicked, this, &Informativos::btnInformativosClick);
    connect(pagPrincipal, &QTabWidget::currentChanged, this, [this] {
        if (m_paginas->currentWidget() == tabInfo)
            tabInfoShow();
    });
}

void Informativos::montaPagina()
{
    tabInfo->installEventFilter(this);
    QLabel *titulo =
        conteudo::RotuloConteudo(tabInfo, "lblInfoTitulo", QStringLiteral("Informativos de Produtos"), true);
    titulo->setGeometry(kMargem, 14, kLarguraGrade, 28);
    QLabel *pesquisa =
        conteudo::RotuloConteudo(tabInfo, "lblInfoPesq", QStringLiteral("Pesquisa Part Number"));
    pesquisa->setGeometry(kMargem, 54, kLarguraGrade, 18);
    edtInfoPesq = new QLineEdit(tabInfo);
    edtInfoPesq->setObjectName(QStringLiteral("edtInfoPesq"));
    edtInfoPesq->setFont(visual::verdana(12));
    edtInfoPesq->setGeometry(kMargem, 76, 240, 28);
    edtInfoPesq->installEventFilter(this);
    btnInfoPesq = conteudo::BotaoConteudo(tabInfo, "btnInfoPesq", QStringLiteral("Buscar"));
    btnInfoPesq->setGeometry(kMargem + 248, 76, 90, 28);
    connect(btnInfoPesq, &QPushButton::clicked, this, &Informativos::btnInfoPesqClick);
    connect(edtInfoPesq, &QLineEdit::textChanged, this, &Informativos::edtInfoPesqChange);
    m_cabecalho = {titulo, pesquisa, edtInfoPesq, btnInfoPesq};
    for (QWidget *w : std::as_const(m_cabecalho))
        w->setProperty("xProjeto", w->x());

    m_lblNaoLidos =
        conteudo::RotuloConteudo(tabInfo, "lblInfoNaoLidos", QStringLiteral("Informativos não lidos"));
    m_lblLidos = conteudo::RotuloConteudo(tabInfo, "lblInfoLidos", QStringLiteral("Todos os Informativos"));
    gridInfo = criaGrade("gridInfo", tInfo);
    gridInfoLidos = criaGrade("gridInfoLidos", tInfoLidos);
    connect(gridInfo, &QTableView::doubleClicked, this, &Informativos::gridInfoDblClick);
    connect(gridInfoLidos, &QTableView::doubleClicked, this, &Informativos::gridInfoLidosDblClick);
}

QTableView *Informativos::criaGrade(const char *nome, db::Dataset *dados)
{
    auto *grade = new QTableView(tabInfo);
    grade->setObjectName(QLatin1String(nome));
    auto *modelo = new db::DatasetModel(grade);
    modelo->setDataset(dados);
    modelo->setColumns({{QStringLiteral("NUMERO"), 14, QStringLiteral("Número")},
                        {QStringLiteral("DESCRICAO"), 50, QStringLiteral("Descrição")}});
    grade->setModel(modelo);
    grade->setToolTip(QStringLiteral("Clique duas vezes para abrir o Informativo"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setAlternatingRowColors(true);
    grade->setWordWrap(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 8);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grade->setFont(visual::verdana(12));
    grade->setStyleSheet(QStringLiteral(
        "QTableView { background: white; alternate-background-color: #f4f7fa; gridline-color: #e1e6eb;"
        " selection-background-color: #cfe3f5; selection-color: black; }"
        "QHeaderView::section { background: #003a70; color: white; border: none; padding: 4px;"
        " font-weight: bold; }"));
    const int media = grade->fontMetrics().averageCharWidth();
    grade->setColumnWidth(0, 14 * media);
    grade->setColumnWidth(1, 50 * media);
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dataset's row follows the grid's and back, as the data grids do.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [dados](const QModelIndex &atual) {
                if (atual.isValid() && dados->isActive() && dados->currentRow() != atual.row())
                    dados->moveTo(atual.row());
            });
    connect(dados, &db::AbstractDataset::currentChanged, grade, [grade](int linha) {
        if (linha >= 0 && grade->currentIndex().row() != linha)
            grade->setCurrentIndex(grade->model()->index(linha, 0));
    });
    return grade;
}

void Informativos::tabInfoResize()
{
    if (!Mercado)
        return;
    const int largura = tabInfo->width();
    const int altura = tabInfo->height();
    const bool noticias = !Mercado->pnlInfoMer->isHidden();
    const int noticiasLargura = noticias ? kEspacoNoticias + Mercado->pnlInfoMer->width() : 0;
    int larguraGrade = noticias ? kLarguraGrade : InformativosMercado::kLarguraGradesSemNoticias;
    // A narrow window narrows the lists before the tiles leave the page.
    larguraGrade = qMax(300, qMin(larguraGrade, largura - 2 * kMargem - noticiasLargura));
    const int bloco = larguraGrade + noticiasLargura;
    const int esquerda = qMax(kMargem, (largura - bloco) / 2);
    // The heading, the search box and its button keep their design places
    // relative to the block's left edge.
    for (QWidget *w : std::as_const(m_cabecalho))
        w->move(w->property("xProjeto").toInt() - kMargem + esquerda, w->y());
    const int livre = qMax(120, altura - kTopoGrade - 36 - 16);
    const int naoLidos = livre * 2 / 5;
    m_lblNaoLidos->setGeometry(esquerda, kTopoGrade - 22, larguraGrade, 18);
    gridInfo->setGeometry(esquerda, kTopoGrade, larguraGrade, naoLidos);
    m_lblLidos->setGeometry(esquerda, gridInfo->geometry().bottom() + 14, larguraGrade, 18);
    const int topoLidos = m_lblLidos->geometry().bottom() + 5;
    gridInfoLidos->setGeometry(esquerda, topoLidos, larguraGrade, qMax(60, altura - topoLidos - 16));
    Mercado->pnlInfoMer->move(esquerda + larguraGrade + kEspacoNoticias, 14);
    for (QTableView *g : {gridInfo, gridInfoLidos}) {
        AjustaBarraRolagem(g, false);
        AjustaColunasGrade(g);
    }
}

QString Informativos::modelo(const db::Dataset *dados)
{
    // The first refresh comes after the language pass of the start-up: the
    // query texts then are the templates in the run's language, kept before
    // the key list and the search condition are written into them.
    auto salvo = m_modelos.constFind(dados);
    if (salvo == m_modelos.constEnd())
        salvo = m_modelos.insert(dados, dados->selectSql());
    return *salvo;
}
int Informativos::chaveMaisNova() const
{
    const QString sql = QStringLiteral("SELECT CHAVE FROM INFORMATIVO WHERE DESCRICAO") + SufixoIdioma() +
                        QStringLiteral(" IS NOT NULL ORDER BY CHAVE DESC");
    return ExecutaConsulta(m_dm->qAux, sql, QStringLiteral("CHAVE")).toInt();
}

void Informativos::carregaLidos(int &chaveLidos, QString &lista)
{
    chaveLidos = 1000000000;
    lista = QStringLiteral("0");
    if (!Lidos.Existe())
        return;
    const InformativosLidos::Leitura l = Lidos.Carrega();
    if (l.danificado) {
        // A damaged list would stop every refresh: it is made again as on a
        // new installation, keeping the keys its valid lines still hold.
        if (!m_avisouDanificado) {
            m_avisouDanificado = true;
            MostraAviso(
                Traduz(QStringLiteral("O arquivo de informativos lidos estava danificado e foi refeito.")));
        }
        const int nova = chaveMaisNova();
        if (nova <= 0) {
            Lidos.Apaga();
            return;
        }
        // Keys up to the newest count as read through line 1 already.
        QStringList linhas{QString::number(nova)};
        for (const QString &chave : l.linhas.mid(1)) {
            if (chave.toInt() > nova)
                linhas << chave;
        }
        Lidos.Substitui(linhas);
        Lidos.Grava();
    }
    chaveLidos = Lidos.ChaveLidos();
    lista = Lidos.ListaChaves();
}

void Informativos::abreLista(db::Dataset *dados, int chaveLidos, const QString &lista)
{
    dados->close();
    dados->setSelectSql(
        SubstituiTexto(modelo(dados), QStringLiteral("<COND>"), QLatin1Char('(') + lista + QLatin1Char(')')));
    dados->setParam(QStringLiteral("CHAVE"), chaveLidos);
    dados->open();
    dados->fetchAll();
}

void Informativos::AtualizaInformativos()
{
    // 1: a new installation counts what is published as read. So does a
    // list deleted once every bulletin was read: it starts again from the
    // newest key alone, or the keys still in memory would have it deleted
    // again by the same refresh.
    if (!Lidos.Existe()) {
        const int nova = chaveMaisNova();
        if (nova > 0) {
            Lidos.Substitui({QString::number(nova)});
            Lidos.Grava([this] { return chaveMaisNova(); });
        }
    }
    // 2.
    int chaveLidos = 0;
    QString lista;
    carregaLidos(chaveLidos, lista);
    // 3-4.
    abreLista(tInfo, chaveLidos, lista);
    if (tInfo->isEmpty() && Lidos.linhas().size() > 1)
        Lidos.Apaga();
    // 5.
    abreLista(tInfoLidos, chaveLidos, lista);
    for (QTableView *g : {gridInfo, gridInfoLidos})
        AjustaBarraRolagem(g, false);
    mostraContador();
}

void Informativos::mostraContador()
{
    if (!m_notify)
        return;
    const int n = tInfo->isActive() ? tInfo->recordCount() : 0;
    m_notify->setText(n > 99 ? QStringLiteral("99+") : QString::number(n));
    m_notify->setToolTip(QString::number(n) + QLatin1Char(' ') +
                         Traduz(QStringLiteral("informativos não lidos")));
    m_notify->setVisible(n > 0);
    m_notify->raise();
}

bool Informativos::temLinhas(db::Dataset *dados) const
{
    return dados->isActive() && !dados->isEmpty();
}

void Informativos::AbreInformativo(int chave)
{
    const QString coluna = QStringLiteral("PDF") + SufixoIdioma();
    db::Dataset *q = m_dm->qAux;
    ExecutaConsulta(q, QStringLiteral("SELECT ") + coluna +
                           QStringLiteral(" FROM INFORMATIVO WHERE CHAVE = ") + QString::number(chave));
    const QByteArray pdf = conteudo::BytesColuna(q, coluna);
    q->close();
    conteudo::AbreDocumentoPdf(pdf);
}

void Informativos::gridInfoDblClick()
{
    if (!temLinhas(tInfo))
        return;
    const int chave = tInfo->fieldByName(QStringLiteral("CHAVE")).asInteger();
    Lidos.Acrescenta(chave);
    Lidos.Grava([this] { return chaveMaisNova(); });
    AbreInformativo(chave);
    AtualizaInformativos();
}

void Informativos::gridInfoLidosDblClick()
{
    if (temLinhas(tInfoLidos))
        AbreInformativo(tInfoLidos->fieldByName(QStringLiteral("CHAVE")).asInteger());
}

void Informativos::AbreInformativoProduto(int chave)
{
    const bool naoLidos = temLinhas(tInfo);
    if (naoLidos) {
        Lidos.Acrescenta(chave);
        Lidos.Grava([this] { return chaveMaisNova(); });
    }
    AbreInformativo(chave);
    if (naoLidos)
        AtualizaInformativos();
}

QString Informativos::PadraoPesquisa(const QString &texto)
{
    QString padrao =
        QLatin1Char('%') + QString(texto).replace(QLatin1Char(' '), QLatin1Char('%')) + QLatin1Char('%');
    return padrao.remove(QLatin1Char('\''));
}

void Informativos::btnInfoPesqClick()
{
    const QString texto = edtInfoPesq->text();
    if (texto.trimmed().isEmpty()) {
        FCondicaoPesquisa.clear();
        return;
    }
    tInfosPesquisa->close();
    tInfosPesquisa->setSelectSql(
        SubstituiTexto(modelo(tInfosPesquisa), QStringLiteral("%2%2%"), PadraoPesquisa(texto)));
    tInfosPesquisa->open();
    QStringList chaves;
    for (tInfosPesquisa->first(); !tInfosPesquisa->eof(); tInfosPesquisa->next())
        chaves << QString::number(
            tInfosPesquisa->fieldByName(QStringLiteral("CHAVE_INFORMATIVO")).asInteger());
    tInfosPesquisa->close();
    if (!chaves.isEmpty()) {
        FCondicaoPesquisa =
            QStringLiteral("AND CHAVE IN (") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        MostraInformacao(Traduz(QStringLiteral("Nenhum informativo encontrado.")), QStringLiteral("Aviso"));
        FCondicaoPesquisa.clear();
    }
    AtualizaEReposiciona(tInfo);
    AtualizaEReposiciona(tInfoLidos);
    for (QTableView *g : {gridInfo, gridInfoLidos})
        AjustaBarraRolagem(g, false);
    mostraContador();
}

void Informativos::edtInfoPesqChange(const QString &texto)
{
    if (!texto.isEmpty())
        return;
    FCondicaoPesquisa.clear();
    if (tInfo->isActive())
        AtualizaEReposiciona(tInfo);
    if (tInfoLidos->isActive())
        AtualizaEReposiciona(tInfoLidos);
    mostraContador();
}

namespace {

QString comCondicao(const QString &sql, const QString &condicao)
{
    QStringList linhas = sql.split(QLatin1Char('\n'));
    if (linhas.size() > kLinhaCondicao)
        linhas[kLinhaCondicao] = condicao;
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

void Informativos::tInfoBeforeOpen()
{
    tInfo->setSelectSql(comCondicao(tInfo->selectSql(), FCondicaoPesquisa));
}

void Informativos::tInfoLidosBeforeOpen()
{
    tInfoLidos->setSelectSql(comCondicao(tInfoLidos->selectSql(), FCondicaoPesquisa));
}

void Informativos::btnInformativosClick()
{
    conteudo::AbrePagina(
        m_paginas, tabInfo, [this] { tabInfoShow(); },
        [this] {
            if (contaOpcao)
                contaOpcao(1);
        });
}

void Informativos::tabInfoShow()
{
    if (m_mostrada)
        return;
    m_mostrada = true;
    AtualizaInformativos();
    Mercado->OrganizaInformativosMercado({gridInfo, gridInfoLidos});
    tabInfoResize();
    AjustaColunasGrade(gridInfo);
    AjustaColunasGrade(gridInfoLidos);
    edtInfoPesq->setFocus();
}

void Informativos::tabInfoClose()
{
    conteudo::FechaPagina(m_paginas, tabInfo);
}

bool Informativos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == tabInfo && evento->type() == QEvent::Resize)
        tabInfoResize();
    // edtInfoPesqKeyDown: Enter searches.
    if (objeto == edtInfoPesq && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnInfoPesqClick();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

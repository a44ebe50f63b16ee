#include "InformativosMercado.h"

#include "ControlesConteudo.h"
#include "DocumentosConteudo.h"

#include "app/RotinasTexto.h"
#include "app/Visual.h"
#include "db/AbstractDataset.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>

namespace {

constexpr int kLarguraTile = 262;
constexpr int kAlturaTile = 236;
constexpr int kAlturaImagem = 132;
constexpr int kTopoTiles = 58;
constexpr int kEspaco = 16;

} // namespace

InformativosMercado::InformativosMercado(QWidget *tabInfo, db::AbstractDataset *tParam, QObject *parent)
    : QObject(parent), m_tParam(tParam)
{
    setObjectName(QStringLiteral("InformativosMercado"));
    pnlInfoMer = visual::painel(tabInfo, "pnlInfoMer", Qt::white);
    pnlInfoMer->resize(2 * kLarguraTile + kEspaco, kTopoTiles + 2 * kAlturaTile + kEspaco);
    QLabel *titulo =
        conteudo::RotuloConteudo(pnlInfoMer, "lblInfoMer", QStringLiteral("Informativos de Mercado"));
    titulo->setFont(visual::verdana(15, true));
    titulo->setStyleSheet(QStringLiteral("color: #003a70;"));
    titulo->setGeometry(0, 0, pnlInfoMer->width(), 22);
    QLabel *sub = visual::rotulo(pnlInfoMer, "lblInfoMer2",
                                 QStringLiteral("Fique por dentro das últimas notícias TELKA"));
    sub->setFont(visual::verdana(12));
    sub->setStyleSheet(QStringLiteral("color: #505050;"));
    sub->setGeometry(0, 26, pnlInfoMer->width(), 20);

    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        const QString num = QString::number(n);
        QWidget *tile = visual::painel(pnlInfoMer, qPrintable(QStringLiteral("pnlInfo") + num), Qt::white);
        tile->setStyleSheet(
            QStringLiteral("#pnlInfo%1 { border: 1px solid #d0d7de; background: white; }").arg(n));
        tile->setAttribute(Qt::WA_StyledBackground);
        tile->setGeometry((i % 2) * (kLarguraTile + kEspaco), kTopoTiles + (i / 2) * (kAlturaTile + kEspaco),
                          kLarguraTile, kAlturaTile);
        tile->setProperty("tag", n);
        // The names of the tile's document and link columns; the language
        // pass rewrites them. Never shown as a tooltip.
        tile->setToolTip(QStringLiteral("INFOMER_PDF_%1\\INFOMER_LINK_%1").arg(n));
        tile->installEventFilter(this);

        imgInfo[i] = conteudo::ImagemConteudo(tile, qPrintable(QStringLiteral("imgInfo") + num),
                                              QStringLiteral("INFOMER_FOTO_") + num);
        imgInfo[i]->setGeometry(1, 1, kLarguraTile - 2, kAlturaImagem);
        lblInfoTit[i] = visual::rotulo(tile, qPrintable(QStringLiteral("lblInfoTit") + num), QString());
        lblInfoTit[i]->setProperty("dataField", QStringLiteral("INFOMER_TITU_") + num);
        lblInfoTit[i]->setFont(visual::verdana(13, true));
        lblInfoTit[i]->setStyleSheet(QStringLiteral("color: #003a70;"));
        lblInfoTit[i]->setWordWrap(true);
        lblInfoTit[i]->setGeometry(10, kAlturaImagem + 8, kLarguraTile - 20, 36);
        lblInfoTit[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblInfoDesc[i] = visual::rotulo(tile, qPrintable(QStringLiteral("lblInfoDesc") + num), QString());
        lblInfoDesc[i]->setProperty("dataField", QStringLiteral("INFOMER_DESC_") + num);
        lblInfoDesc[i]->setFont(visual::verdana(11));
        lblInfoDesc[i]->setStyleSheet(QStringLiteral("color: #404040;"));
        lblInfoDesc[i]->setWordWrap(true);
        lblInfoDesc[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblInfoDesc[i]->setGeometry(10, kAlturaImagem + 46, kLarguraTile - 20,
                                    kAlturaTile - kAlturaImagem - 52);
        for (QLabel *l : {imgInfo[i], lblInfoTit[i], lblInfoDesc[i]}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        pnlInfo[i] = tile;
    }
}

void InformativosMercado::Carrega()
{
    for (int i = 0; i < 4; ++i) {
        const QPixmap foto = conteudo::ImagemColuna(m_tParam, conteudo::ColunaDe(imgInfo[i]));
        imgInfo[i]->setPixmap(
            foto.isNull() ? foto
                          : foto.scaled(imgInfo[i]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lblInfoTit[i]->setText(conteudo::TextoColuna(m_tParam, conteudo::ColunaDe(lblInfoTit[i])));
        lblInfoDesc[i]->setText(conteudo::TextoColuna(m_tParam, conteudo::ColunaDe(lblInfoDesc[i])));
    }
}

void InformativosMercado::OrganizaInformativosMercado(const QList<QTableView *> &grades)
{
    if (m_organizado)
        return;
    m_organizado = true;
    QVector<QPoint> vagas;
    for (QWidget *tile : pnlInfo)
        vagas << tile->pos();
    int proxima = 0;
    for (int i = 0; i < 4; ++i) {
        // The Portuguese picture decides in every language.
        const bool visivel =
            !conteudo::BytesColuna(m_tParam, QStringLiteral("INFOMER_FOTO_%1").arg(i + 1)).isEmpty();
        pnlInfo[i]->setVisible(visivel);
        if (visivel)
            pnlInfo[i]->move(vagas[proxima++]);
    }
    if (proxima > 0)
        return;
    pnlInfoMer->hide();
    for (QTableView *grade : grades) {
        grade->resize(kLarguraGradesSemNoticias, grade->height());
        // The description column takes what the number column leaves.
        const int numero = grade->columnWidth(0);
        const int borda = grade->frameWidth() * 2;
        grade->setColumnWidth(1, kLarguraGradesSemNoticias - borda - numero);
    }
}

void InformativosMercado::imgInfo1Click(int n)
{
    if (n < 1 || n > 4)
        return;
    if (contaInfomer)
        contaInfomer(n);
    const QString dica = pnlInfo[n - 1]->toolTip();
    const QString pdf = CampoDelimitado(dica, QStringLiteral("\\"), 1);
    const QString link = CampoDelimitado(dica, QStringLiteral("\\"), 2);
    conteudo::AbreLinkOuDocumento(m_tParam, link, pdf);
}

bool InformativosMercado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::ToolTip && objeto->property("tag").toInt() > 0)
        return true;
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        for (int i = 0; i < 4; ++i) {
            if (objeto == imgInfo[i] || objeto == lblInfoTit[i] || objeto == lblInfoDesc[i]) {
                imgInfo1Click(i + 1);
                return true;
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

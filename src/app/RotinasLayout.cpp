/*
 * Positions and sizes widgets. It can centre a control, space a list of controls evenly, fit a
 * picture into a box, make a table view's visible columns fill its width, and show a grid's
 * vertical scroll bar only when its rows overflow. Every rounding goes through arredonda, so
 * halves go to the even neighbour. AjustaBarraRolagem marks a grid it widened with a dynamic
 * property, so it later narrows only a grid it widened itself. The property helpers walk a
 * QObject's meta-object, which lists inherited properties as well.
 */
#include "RotinasLayout.h"

#include "db/AbstractDataset.h"
#include "db/DatasetModel.h"
#include "i18n/Traduz.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaProperty>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <cmath>

namespace {

// Nearest whole number, halves to even.
int arredonda(double v)
{
    // Under the default rounding mode nearbyint rounds ties to even: 50.5 gives 50 and 51.5 gives
    // 52.
    return int(std::nearbyint(v));
}

// Dynamic property name set on a grid while it carries the 16 extra pixels AjustaBarraRolagem
// added for the scroll bar.
const char *const kAlargada = "catalogoGradeAlargada";

} // namespace

void CentralizaControle(QWidget *controle, bool horizontal, bool vertical)
{
    if (!controle)
        return;
    // Only the reference's size is used, never its position. The result is the half-size
    // difference in the control's own coordinates.
    QWidget *referencia = controle->isWindow() ? JanelaPrincipal() : controle->parentWidget();
    // With no parent, or a window with no other main window to centre against, the control stays
    // where it is.
    if (!referencia || referencia == controle)
        return;
    QPoint pos = controle->pos();
    if (horizontal)
        pos.setX(arredonda(referencia->width() / 2.0) - arredonda(controle->width() / 2.0));
    if (vertical)
        pos.setY(arredonda(referencia->height() / 2.0) - arredonda(controle->height() / 2.0));
    controle->move(pos);
}

void DistribuiControles(const QList<QWidget *> &controles, bool vertical, bool centraliza)
{
    if (controles.isEmpty() || !controles.first()->parentWidget())
        return;
    // Size along the spreading axis: height when vertical, otherwise width.
    auto extensao = [vertical](const QWidget *w) { return vertical ? w->height() : w->width(); };
    // isHidden: the control's own setting, whether or not its window shows.
    int total = 0;
    int visiveis = 0;
    for (const QWidget *c : controles) {
        if (!c->isHidden()) {
            // Each visible control takes one extra pixel, matched by the +1 added to fim below.
            total += extensao(c) + 1;
            ++visiveis;
        }
    }
    // The leftover space is split into visiblesCount + 1 equal gaps: one before, one after and one
    // between each pair. Example: parent 300 high with three 50-high controls: total 153, gap
    // arredonda(147 / 4) = 37, giving tops 37, 125 and 213.
    const int espaco =
        arredonda(double(extensao(controles.first()->parentWidget()) - total) / (visiveis + 1));
    int fim = 0;
    for (QWidget *c : controles) {
        if (c->isHidden())
            continue;
        // Each control starts one gap after the end of the previous visible control (fim is 0
        // before the first).
        const int posicao = espaco + fim;
        if (vertical)
            c->move(c->x(), posicao);
        else
            c->move(posicao, c->y());
        if (centraliza)
            CentralizaControle(c, vertical, !vertical);
        fim = posicao + extensao(c) + 1;
    }
}

QSize EncaixaProporcional(int largura, int altura, int larguraCaixa, int alturaCaixa)
{
    // A degenerate picture has no proportions to keep.
    if (largura <= 0 || altura <= 0)
        return QSize(0, 0);
    // The side that overflows the box more is pinned to the box. Example: 800×600 into 400×400:
    // the height excess (200) is below the width excess (400), so the width becomes 400 and the
    // height 600/800×400 = 300.
    if (altura - alturaCaixa < largura - larguraCaixa)
        return QSize(larguraCaixa, arredonda(double(altura) / largura * larguraCaixa));
    if (largura - larguraCaixa < altura - alturaCaixa)
        return QSize(arredonda(double(largura) / altura * alturaCaixa), alturaCaixa);
    // Equal excess on both sides means the box proportions already match.
    return QSize(larguraCaixa, alturaCaixa);
}

QWidget *ControleSobMouse()
{
    return QApplication::widgetAt(QCursor::pos());
}

// Returns false when nothing of this program is under the pointer or controle is null.
bool MouseSobre(QWidget *controle, bool exato)
{
    QWidget *sob = ControleSobMouse();
    if (!controle || !sob)
        return false;
    // Without exato, any descendant of controle under the pointer also counts.
    return sob == controle || (!exato && controle->isAncestorOf(sob));
}

int LarguraTexto(const QString &texto, const QFont &fonte)
{
    return QFontMetrics(fonte).horizontalAdvance(texto);
}

namespace {

// Logical column indexes of the model that the view does not hide, in model order.
QList<int> colunasVisiveis(QTableView *grade)
{
    QList<int> out;
    if (!grade->model())
        return out;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (!grade->isColumnHidden(c))
            out << c;
    }
    return out;
}

// Nudges a column so the view lays itself out again.
void reacomoda(QTableView *grade, int coluna)
{
    grade->setColumnWidth(coluna, grade->columnWidth(coluna) + 1);
    grade->setColumnWidth(coluna, grade->columnWidth(coluna) - 1);
}

} // namespace

void AjustaColunasGrade(QTableView *grade)
{
    // A hidden grid has no meaningful viewport width to fill.
    if (!grade || !grade->isVisible())
        return;
    const QList<int> colunas = colunasVisiveis(grade);
    if (colunas.isEmpty())
        return;
    // The view's grid lines lie inside the sections and the viewport already
    // leaves out the frame, the row header and a shown scroll bar.
    const int indicador = grade->verticalHeader()->isVisible() ? grade->verticalHeader()->width() : 0;
    // Sum of the visible column widths plus the row header, recomputed after each resizing pass.
    auto soma = [&] {
        int total = indicador;
        for (int c : colunas)
            total += grade->columnWidth(c);
        return total;
    };
    const int disponivel = grade->viewport()->width();
    int total = soma();
    if (total <= 0)
        return;
    // Each column is scaled by viewport / (columns + header). Example: viewport 400, header 20,
    // columns 100 and 60: total 180, new widths 222 and 133.
    for (int c : colunas) {
        grade->setColumnWidth(c, arredonda(double(disponivel) * grade->columnWidth(c) / total));
        reacomoda(grade, c);
    }
    // Rounding leaves a remainder, which goes to the last visible column so the columns sum
    // exactly to the viewport. In the example, 400 - 355 = 45 more, so the last column becomes
    // 178.
    total = soma() - indicador;
    const int ultima = colunas.last();
    grade->setColumnWidth(ultima, grade->columnWidth(ultima) + disponivel - total);
    reacomoda(grade, ultima);
}

void AjustaBarraRolagem(QTableView *grade, bool alarga)
{
    if (!grade || !grade->isVisible() || !grade->model())
        return;
    // For a plain model the row count is the record count. A DatasetModel instead uses the
    // dataset's record count, which can differ from the rows the model has loaded.
    int registros = grade->model()->rowCount();
    if (auto *modelo = qobject_cast<db::DatasetModel *>(grade->model())) {
        db::AbstractDataset *dataset = modelo->dataset();
        if (!dataset || !dataset->isActive())
            return;
        registros = dataset->recordCount();
    }
    // Forces the rows to be laid out now, so rowHeight below reads current heights.
    grade->doItemsLayout();
    const int linhas = grade->model()->rowCount();
    // Row height: the second row when there is one, else the first, else the header's default
    // section size.
    int altura = grade->verticalHeader()->defaultSectionSize();
    if (linhas > 1)
        altura = grade->rowHeight(1);
    else if (linhas == 1)
        altura = grade->rowHeight(0);
    if (altura <= 0)
        return;
    // Example: row height 20, viewport 200: 10 rows visible, espaco 220. Eleven records need 240 >
    // 220, so the bar is shown. The 1 + on both sides cancels, so the test is really records >
    // visible rows.
    const int linhasVisiveis = grade->viewport()->height() / altura;
    const int necessario = altura * (1 + registros);
    const int espaco = altura * (1 + linhasVisiveis);
    // Rows that wrap have heights of their own: what counts is their sum.
    const bool naoCabem = grade->wordWrap() && linhas == registros
                              ? grade->verticalHeader()->length() > grade->viewport()->height()
                              : necessario > espaco;
    if (naoCabem) {
        // Checking the current policy first means repeated calls do not widen the grid again.
        if (grade->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn) {
            grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QWidget *pai = grade->parentWidget();
            // Widens only when the parent has 16 spare pixels to the grid's right edge and the
            // grid is not already marked widened.
            if (alarga && pai && pai->width() - grade->width() >= 16 &&
                !grade->property(kAlargada).toBool()) {
                grade->resize(grade->width() + 16, grade->height());
                grade->setProperty(kAlargada, true);
            }
        }
    } else if (grade->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Only a grid this routine widened is narrowed back, so a grid that was never widened
        // keeps its designed width.
        if (grade->property(kAlargada).toBool()) {
            grade->resize(grade->width() - 16, grade->height());
            grade->setProperty(kAlargada, false);
        }
    }
}

bool TemPropriedade(const QObject *objeto, const QString &propriedade)
{
    if (!objeto)
        return false;
    const QMetaObject *meta = objeto->metaObject();
    // Both sides are lowercased, so "Caption" matches a property named "caption".
    const QString procurado = propriedade.toLower();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (QString::fromLatin1(meta->property(i).name()).toLower() == procurado)
            return true;
    }
    return false;
}

void CopiaPropriedades(const QObject *origem, QObject *destino)
{
    if (!origem || !destino)
        return;
    const QMetaObject *meta = origem->metaObject();
    const QMetaObject *alvo = destino->metaObject();
    QList<QPair<QMetaProperty, QVariant>> copiadas;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // objectName is skipped so the copy does not duplicate the source's name. Unreadable
        // properties have no value to copy.
        if (qstrcmp(p.name(), "objectName") == 0 || !p.isReadable())
            continue;
        // The target property is found by its exact name, so a case difference means no copy.
        const int j = alvo->indexOfProperty(p.name());
        if (j < 0)
            continue;
        const QMetaProperty q = alvo->property(j);
        if (!q.isWritable())
            continue;
        const QVariant valor = p.read(origem);
        q.write(destino, valor);
        // Written pairs are kept so the second pass can check them.
        copiadas << qMakePair(q, valor);
    }
    // Some properties clear others as a side effect (a label's empty picture
    // clears its text); put back every value that did not survive.
    for (const auto &[q, valor] : std::as_const(copiadas)) {
        // Values of types without equality cannot be compared, so they are not rewritten.
        if (valor.metaType().isEqualityComparable() && q.read(destino) != valor)
            q.write(destino, valor);
    }
}

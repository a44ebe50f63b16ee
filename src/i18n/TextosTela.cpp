/*
 * Finds the translatable texts of a window's components for both the translation pass and the
 * phrase list. Componentes walks the object tree depth-first from the window, skipping separate
 * top-level windows but not menus, and puts each grid's DatasetModel right after its view.
 * TextosDe turns one component into Texto entries, each with its current text and a setter closure
 * that writes a translation back. TextosDaJanela joins the two in walk order.
 */
#include "TextosTela.h"

#include "db/AbstractDataset.h"
#include "db/DatasetModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabWidget>

namespace textostela {

namespace {

void percorre(QObject *objeto, QList<QObject *> &lista, QSet<QObject *> &vistos)
{
    // The visited set keeps a model shown by several views, or also reached as a child, from being
    // listed twice.
    if (vistos.contains(objeto))
        return;
    vistos.insert(objeto);
    lista.append(objeto);
    if (auto *vista = qobject_cast<QAbstractItemView *>(objeto)) {
        // A model made elsewhere still belongs to the grid that shows it.
        if (auto *modelo = qobject_cast<db::DatasetModel *>(vista->model()))
            if (!vistos.contains(modelo)) {
                vistos.insert(modelo);
                lista.append(modelo);
            }
    }
    for (QObject *filho : objeto->children()) {
        auto *w = qobject_cast<QWidget *>(filho);
        // A pop-up menu is a top-level widget too, yet its actions must be found, so only non-menu
        // windows are skipped.
        if (w && w->isWindow() && !qobject_cast<QMenu *>(w))
            continue;
        percorre(filho, lista, vistos);
    }
}

QTabWidget *paginasDe(QWidget *pagina)
{
    // A page sits in the tab widget's stack.
    QWidget *pilha = pagina->parentWidget();
    // A page's parent is the tab widget's internal stack, so the tab widget is its grandparent;
    // the indexOf check refuses other widgets two levels below one.
    auto *paginas = qobject_cast<QTabWidget *>(pilha ? pilha->parentWidget() : nullptr);
    return paginas && paginas->indexOf(pagina) >= 0 ? paginas : nullptr;
}

} // namespace

int Tag(const QObject *componente)
{
    return componente->property("tag").toInt();
}

QList<QObject *> Componentes(QWidget *janela)
{
    QList<QObject *> lista;
    QSet<QObject *> vistos;
    if (janela)
        percorre(janela, lista, vistos);
    return lista;
}

QList<Texto> TextosDe(QObject *c)
{
    QList<Texto> textos;
    // Tag 1 stops only captions and tab captions here; grid titles, prompt texts and menu items
    // are listed whatever their tag.
    const bool traduzivel = Tag(c) != 1;
    if (auto *l = qobject_cast<QLabel *>(c)) {
        if (traduzivel)
            textos.append({c, Tipo::Rotulo, l->text(), [l](const QString &t) { l->setText(t); }});
    } else if (auto *g = qobject_cast<QGroupBox *>(c)) {
        if (traduzivel)
            textos.append({c, Tipo::Painel, g->title(), [g](const QString &t) { g->setTitle(t); }});
    } else if (auto *b = qobject_cast<QAbstractButton *>(c)) {
        if (traduzivel)
            textos.append({c, Tipo::Botao, b->text(), [b](const QString &t) { b->setText(t); }});
    }
    if (auto *w = qobject_cast<QWidget *>(c)) {
        if (QTabWidget *paginas = paginasDe(w); paginas && traduzivel) {
            QPointer<QTabWidget> p(paginas);
            // The setter looks up the page's index again when writing, since the tab may have
            // moved or left the tab widget.
            textos.append({c, Tipo::Aba, paginas->tabText(paginas->indexOf(w)), [p, w](const QString &t) {
                               if (p && p->indexOf(w) >= 0)
                                   p->setTabText(p->indexOf(w), t);
                           }});
        }
    }
    if (auto *m = qobject_cast<db::DatasetModel *>(c)) {
        for (int i = 0; i < m->columns().size(); ++i)
            textos.append({c, Tipo::TituloGrade, m->columns().at(i).title, [m, i](const QString &t) {
                               // The bound check covers a model whose columns shrank after the
                               // list was made.
                               if (i < m->columns().size())
                                   m->setColumnTitle(i, t);
                           }});
    }
    if (auto *e = qobject_cast<QLineEdit *>(c))
        textos.append(
            {c, Tipo::TextoVazio, e->placeholderText(), [e](const QString &t) { e->setPlaceholderText(t); }});
    if (auto *a = qobject_cast<QAction *>(c)) {
        textos.append({c, Tipo::ItemMenu, a->text(), [a](const QString &t) { a->setText(t); }});
        return textos; // a menu item's hint is never translated
    }
    if (auto *w = qobject_cast<QWidget *>(c)) {
        // Hints need Tag exactly 0, stricter than the other kinds, and skip widgets that carry a
        // dataField property.
        if (!w->toolTip().isEmpty() && Tag(w) == 0 && !w->property("dataField").isValid())
            textos.append({c, Tipo::Dica, w->toolTip(), [w](const QString &t) { w->setToolTip(t); }});
    }
    return textos;
}

QList<Texto> TextosDaJanela(QWidget *janela)
{
    QList<Texto> textos;
    for (QObject *c : Componentes(janela))
        textos += TextosDe(c);
    return textos;
}

} // namespace textostela

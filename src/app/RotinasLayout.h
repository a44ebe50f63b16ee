#pragma once

// Layout utilities for panels, pictures and grids.

#include <QList>
#include <QSize>
#include <QString>

class QFont;
class QObject;
class QTableView;
class QWidget;

// Centres the control in its parent (a window against the main window).
void CentralizaControle(QWidget *controle, bool horizontal = true, bool vertical = true);
// Spreads the visible controls evenly over their parent's height (vertical)
// or width, optionally centring each on the other axis.
void DistribuiControles(const QList<QWidget *> &controles, bool vertical, bool centraliza);
// Size of a W × H picture fitted into a BW × BH box keeping its proportions.
QSize EncaixaProporcional(int largura, int altura, int larguraCaixa, int alturaCaixa);
// The program's widget under the mouse pointer, or nullptr.
QWidget *ControleSobMouse();
// The widget under the pointer is controle (or, unless exato, inside it).
bool MouseSobre(QWidget *controle, bool exato = false);
int LarguraTexto(const QString &texto, const QFont &fonte);
// Columns scaled so that together they fill the grid's visible width.
void AjustaColunasGrade(QTableView *grade);
// Vertical scroll bar shown only when the rows do not fit (optionally
// widening the grid by 16 pixels for it).
void AjustaBarraRolagem(QTableView *grade, bool alarga);
// The object's class has a property of that name (ignoring case).
bool TemPropriedade(const QObject *objeto, const QString &propriedade);
// Copies every property the target also has, except objectName.
void CopiaPropriedades(const QObject *origem, QObject *destino);

#pragma once

// Look of the main window's controls: named widgets in the catalogue's
// colours and the small drawn icons of the home page and footer.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace visual {

inline const QColor kPrata = QColor(192, 192, 192);
inline const QColor kAzul = QColor(0, 58, 112);
inline const QColor kCinzaTexto = QColor(150, 150, 150);

// The catalogue's face, Verdana (or the sans-serif face standing in for it).
QFont verdana(int pixels, bool negrito = false);

QWidget *painel(QWidget *pai, const char *nome, const QColor &fundo = QColor());
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto);
// Flat text button of the main menu.
QPushButton *botaoMenu(QWidget *pai, const char *nome, const QString &texto);
// Button of the home page's button row.
QPushButton *botaoInicio(QWidget *pai, const char *nome, const QString &texto);
// The bold font of size at most pixels (not below 8) in which texto fits
// into largura pixels: the home buttons' captions are never cut, whatever
// the language.
QFont fonteQueCabe(QFont fonte, const QString &texto, int largura, int pixels);

QPixmap iconeCamera(int lado);
QPixmap iconeRelogio(int lado);
QPixmap iconeEstrela(int lado, bool cheia);
QPixmap iconeSeta(int lado, bool paraCima);
QPixmap iconeExcluir(int lado);

// The picture scaled to cover w × h: the overflow is cropped at both sides
// and at the bottom, so the picture's heading stays where it was drawn.
QPixmap cobre(const QPixmap &origem, int w, int h);

} // namespace visual

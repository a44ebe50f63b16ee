#pragma once

#include <QString>

class QWidget;

// The language suffix: empty (Portuguese), "_ESP" or "_ING"; appended to
// column names to read a language's content. Set once at start-up.
QString &SufixoIdioma();

// The main window whose hidden memo "mTraduz" holds the dictionary (one
// "[português][espanhol][inglês]" entry per line). nullptr forgets it.
void RegistraJanelaPrincipal(QWidget *janela);
QWidget *JanelaPrincipal();

// The translation of a Portuguese text in the language of SufixoIdioma; the
// text itself when there is no translation.
QString Traduz(const QString &texto);

// Field k (from 1) of a dictionary line: the text between the k-th "[" and
// the first "]" after it.
QString CampoDicionario(const QString &linha, int campo);

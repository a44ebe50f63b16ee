#pragma once

class ImpressaoPeca;
class QWidget;

// Puts the part sheet, the catalogue export and the screen capture on the
// main window once the part view exists.
// Instala() is called once, before the main window is made, after the
// views' own installation.
class ModuloImpressao
{
public:
    static void Instala();
    static ImpressaoPeca *Peca(QWidget *principal);
};

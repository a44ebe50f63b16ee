#pragma once

class VistaPeca;
class QWidget;

// Puts the product views on the main window, once the quick search and its
// lists exist. Instala() is called once, before the main window is made, and
// after the search module's own installation.
class ModuloVistas
{
public:
    static void Instala();
    // The part view of a main window (null before its creation step).
    static VistaPeca *Peca(QWidget *principal);
    // The window was resized: once its layouts have settled, the columns of
    // the views' grids fill their new widths again.
    static void AjustaGrades(QWidget *principal);
};

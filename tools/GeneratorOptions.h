#pragma once

#include <QString>

namespace tools {

// How big a catalogue to make.
struct CatalogueSize
{
    int parts = 2400;      // PECA 'SIM'
    int components = 3600; // PECA 'NAO'
    int kits = 1200;
    int manufacturers = 25;
    int vehicles = 800;
    int crossRefs = 25000;
    int bulletins = 60;
    // 0: every assembly gets a figure of its own; otherwise assemblies share
    // this many figures, so the picture database stays small.
    int figurePool = 0;
    int photoSize = 320;
    double photoShare = 0.97; // share of products with a photo

    static CatalogueSize demo() { return {}; }
    static CatalogueSize large()
    {
        CatalogueSize s;
        s.parts = 40000;
        s.components = 60000;
        s.kits = 20000;
        s.manufacturers = 1000;
        s.vehicles = 20000;
        s.crossRefs = 500000;
        s.bulletins = 120;
        s.figurePool = 1500;
        s.photoSize = 240;
        s.photoShare = 0.8;
        return s;
    }
};

// What the generator program was asked to do.
struct GeneratorOptions
{
    QString outputDir;
    quint64 seed = 20260101;
    CatalogueSize size;
    bool replace = false;
    QString sampleFigure;  // PNG file for one figure with its callouts, to look at
    QString sampleFigures; // folder for ten figures of 5 to 40 items, to look at
};

} // namespace tools

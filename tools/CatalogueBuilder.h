#pragma once

#include "CatalogueModel.h"
#include "DemoRandom.h"
#include "GeneratorOptions.h"

#include <QHash>

#include <map>

namespace tools {

class ExplodedFigure;
class NumberFactory;

// Makes the rows of the demo catalogue in memory, deterministically from the
// seed: products, assemblies with their figures' callouts, kits, vehicles,
// cross references, picture families and bulletins.
class CatalogueBuilder
{
public:
    CatalogueBuilder(quint64 seed, const CatalogueSize &size);
    ~CatalogueBuilder();

    CatalogueModel build();

private:
    void families();
    void photoPool();
    void components();
    void parts();
    void substitutes();
    void assemblies();
    void assemble(PartRow &part, double kitsPerAssembly);
    FigureRecipe recipe(const ProductKind &kind, bool withKits);
    int componentWithShape(ItemShape shape, char group);
    int newKit(const PartRow &part);
    void manufacturers();
    void vehicles();
    void crossReferences();
    void bulletins();
    MarketFlags market(DemoRandom &r, double soldShare);
    int photoFor(ItemShape shape, DemoRandom &r);
    QString partDescription(const QString &name, const QString &qualifier) const;

    DemoRandom m_random;
    CatalogueSize m_size;
    CatalogueModel m_model;
    std::unique_ptr<NumberFactory> m_numbers;
    std::map<std::pair<int, char>, std::vector<int>> m_componentsByShape; // (shape, group) -> part index
    std::vector<int> m_componentIndexes;
    std::vector<int> m_assemblyIndexes;                     // parts already given a bill of materials
    std::vector<std::unique_ptr<ExplodedFigure>> m_figures; // layout per recipe
    std::vector<int> m_poolWithLoose, m_poolWithout;
};

} // namespace tools

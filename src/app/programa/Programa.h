#pragma once

#include <memory>

class TfrmPrincipal;
namespace db {
class TDM;
}

// The program's objects in their order of creation: the screens that plug
// into the main window's start-up (search, views, language screens and the
// tooltip editor), the data module and the main window. The program, its benchmarks and
// its tools build the catalogue through this one place.
class Programa
{
public:
    Programa();
    ~Programa();

    std::unique_ptr<db::TDM> dm;
    std::unique_ptr<TfrmPrincipal> principal;
};

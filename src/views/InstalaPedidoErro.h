#pragma once

class QWidget;

// Gives the part, kit, component and vehicle views their entries into the
// order list and the error reports: header buttons beside the favourites
// star and a context menu on the rows of the component and kit-part lists.
// What the entries do belongs to the content module (ModuloPedido).
void InstalaPedidoErro(QWidget *principal);

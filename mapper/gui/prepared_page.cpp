#include "mapper/gui/prepared_page.h"

namespace vistrel {

PreparedPage PreparePage(const Pagina& page, double scale)
{
    PreparedPage prepared;
    prepared.scaled = std::make_unique<PaginaEscalada>(page, scale);
    prepared.picture = prepared.scaled->Picture().ForDrawing();
    if (prepared.picture.IsOk()) {
        prepared.inverted = prepared.picture.Copy();
        unsigned char* data = prepared.inverted.GetData();
        const std::size_t bytes = static_cast<std::size_t>(prepared.inverted.GetWidth()) *
                                  prepared.inverted.GetHeight() * 3;
        for (std::size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<unsigned char>(255 - data[i]);
    }
    return prepared;
}

}  // namespace vistrel

// The tool bar's pictures: a disabled button is plainly faded, and the transfer button is in
// colour, so it never looks disabled while it is enabled.
#include "tests/mapper/gui/vistrel_window_fixture.h"

#include <wx/image.h>
#include <wx/toolbar.h>

using namespace vistrel;

namespace {

// What InkOf measures of one picture: how solid it is overall and how much of it is plainly in
// colour.
struct Ink {
    double opacity = 0;  // mean opacity, 0 to 1
    int coloured = 0;    // pixels clearly coloured (not grey)
};

Ink InkOf(const wxBitmap& bitmap)
{
    wxImage image = bitmap.ConvertToImage();
    // GetAlpha needs an alpha channel; a picture without a mask becomes fully opaque here.
    if (!image.HasAlpha())
        image.InitAlpha();
    Ink ink;
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int alpha = image.GetAlpha(x, y);
            // Each pixel adds its share of the mean, so a picture that is half opaque and half
            // clear gives 0.5.
            ink.opacity += alpha / 255.0 / pixels;
            const int red = image.GetRed(x, y);
            const int green = image.GetGreen(x, y);
            const int blue = image.GetBlue(x, y);
            // Faint pixels are left out, as their stored colour hardly shows. The spread between
            // channels must exceed 80: (200, 110, 110) counts with 90, a grey has 0.
            if (alpha > 128 && std::max({red, green, blue}) - std::min({red, green, blue}) > 80)
                ++ink.coloured;
        }
    return ink;
}

}  // namespace

TEST_F(VistrelWindowTest, DisabledToolBarButtonsAreFadedAndTransferIsInColour)
{
    wxToolBar* bar = Window().GetToolBar();
    const int ids[] = {MainWindow::NewProjectId,   MainWindow::OpenProjectId,
                       MainWindow::SaveProjectId,  MainWindow::TransferId,
                       MainWindow::AddPageId,      MainWindow::ModeNormalId,
                       MainWindow::ModeAlignTopId, MainWindow::ModeEqualSizeId};
    for (int id : ids) {
        SCOPED_TRACE(id);
        const wxToolBarToolBase* tool = bar->FindById(id);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->GetDisabledBitmap().IsOk());
        const Ink enabled = InkOf(tool->GetNormalBitmap());
        const Ink disabled = InkOf(tool->GetDisabledBitmap());
        // Each picture is measured against its own enabled form, because they cover different
        // areas: one with mean opacity 0.5 must fall below 0.2 when disabled.
        EXPECT_LT(disabled.opacity, enabled.opacity * 0.4) << "faded";
        EXPECT_EQ(disabled.coloured, 0) << "grey";
    }
    const Ink transfer = InkOf(bar->FindById(MainWindow::TransferId)->GetNormalBitmap());
    EXPECT_GE(transfer.coloured, 20) << "the transfer button is drawn in colour";
    EXPECT_TRUE(bar->GetToolEnabled(MainWindow::TransferId));
}

// Which requested names are served, and from where.

#include "mapper/transfer/served_files.h"

#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

TEST(ServedFiles, OnlyExactPictureNamesInsideTheProjectFolder)
{
    const ServedFiles served("/proyectos/casa", {"inicio.png", "planta baja.png", "fotos/salón.png",
                                                 "../fuera.png", "/etc/passwd", "a/../../b.png"});
    const struct {
        const char* requested;
        const char* served;  // nullptr: refused
    } cases[] = {
        {"inicio.png", "/proyectos/casa/inicio.png"},
        {"planta baja.png", "/proyectos/casa/planta baja.png"},
        {"fotos/salón.png", "/proyectos/casa/fotos/salón.png"},
        // Named by the project, yet leading out of its folder.
        {"../fuera.png", nullptr},
        {"/etc/passwd", nullptr},
        {"a/../../b.png", nullptr},
        // Not exactly a picture name.
        {"Inicio.png", nullptr},
        {"inicio.png ", nullptr},
        {"./inicio.png", nullptr},
        {"/proyectos/casa/inicio.png", nullptr},
        {"", nullptr},
        {"casa.xml", nullptr},
    };
    for (const auto& c : cases) {
        const auto file = served.Find(c.requested);
        if (c.served == nullptr) {
            EXPECT_FALSE(file.has_value()) << c.requested;
        } else {
            ASSERT_TRUE(file.has_value()) << c.requested;
            EXPECT_EQ(*file, std::filesystem::path(c.served));
        }
    }
}

}  // namespace

}  // namespace vistrel::test

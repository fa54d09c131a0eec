/*
 * Runs the project, page and function rules over a whole project and gathers what fails, so one
 * problem does not hide those further on. FindProblems walks from the project to its pages in
 * order, then to each page's initial function and regions, lengthening the location text as it
 * descends. CheckPicture and CheckJump append to the same vector, so findings come out in project
 * order. The picture checks query the file system, so the result depends on what the folder holds
 * at that moment.
 */
#include "mapper/project/project_findings.h"

#include "mapper/project/plain_file_name.h"
#include "mapper/project/validity_rules.h"

#include <set>

namespace vistrel {
namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// An empty target is passed over here because CheckFunction decides whether a function may do
// without one.
void CheckJump(const Project& project, const Function& function, const std::string& where,
               std::vector<Finding>& findings)
{
    const std::string& target = function.jumpTarget;
    if (!target.empty() && target != BackJump && !project.FindPage(target))
        findings.push_back({where, "salta a " + Quoted(target) + ", que no es ninguna página"});
}

void CheckPicture(const Page& page, const std::filesystem::path& folder, const std::string& where,
                  std::vector<Finding>& findings)
{
    const std::string& file = page.PictureFile();
    if (file.empty())
        return;  // the page rule already says so
    // This must come before the path is joined: appending an absolute path to `folder` would
    // replace it, and ".." would lead out of it.
    if (!IsPlainFileName(file)) {
        findings.push_back(
            {where, "la imagen " + Quoted(file) + " no es un nombre de archivo sin carpeta"});
        return;
    }
    if (IsCardProjectName(file)) {
        findings.push_back({where, "la imagen " + Quoted(file) +
                                       " tiene el nombre que el proyecto lleva en la tarjeta (" +
                                       CardProjectName + ") y lo sobrescribiría"});
        return;
    }
    // The error_code overloads report failure as false instead of throwing, so a path that cannot
    // be examined ends up as a missing picture. The link test comes first because is_regular_file
    // follows links and would accept one that points to a regular file. The chain yields at most
    // one finding per picture.
    std::error_code error;
    if (std::filesystem::is_symlink(folder / file, error))
        findings.push_back(
            {where,
             "la imagen " + Quoted(file) +
                 " es un enlace simbólico: el dispositivo y la tarjeta solo reciben archivos "
                 "que están en la carpeta del proyecto"});
    else if (!std::filesystem::is_regular_file(folder / file, error))
        findings.push_back(
            {where, "falta la imagen " + Quoted(file) + " en la carpeta del proyecto"});
    else if (page.Picture().WasLeftOut())
        findings.push_back(
            {where,
             "la imagen " + Quoted(file) +
                 " no se cargó: las imágenes del proyecto ocupan más memoria de la permitida"});
    else if (page.Picture().IsBlank())
        findings.push_back({where, "la imagen " + Quoted(file) + " no se puede leer como PNG"});
}

}  // namespace

std::vector<Finding> FindProblems(const Project& project)
{
    std::vector<Finding> findings;
    if (const auto failure = CheckProject(project.Installation()))
        findings.push_back({"proyecto", failure->message});
    if (!project.InitialPage().empty() && !project.FindPage(project.InitialPage()))
        findings.push_back({"proyecto", "la página inicial " + Quoted(project.InitialPage()) +
                                            " no es ninguna página"});

    const std::filesystem::path folder = project.Folder();
    // Holds the names of the pages already visited; insert refuses a repeat, so three pages with
    // one name give two findings, on the second and third.
    std::set<std::string> names;
    for (std::size_t i = 0; i < project.PageCount(); ++i) {
        const Page& page = project.PageAt(i);
        const std::string where = "página " + std::to_string(i + 1) + " " + Quoted(page.Name());
        if (const auto failure = CheckPage(page.Name(), page.PictureFile()))
            findings.push_back({where, failure->message});
        if (!names.insert(page.Name()).second)
            findings.push_back(
                {where,
                 "otra página anterior tiene el mismo nombre; esta nunca se encuentra por nombre"});
        CheckPicture(page, folder, where, findings);

        // CheckFunction would refuse five empty texts for want of a code, so an unused initial
        // function is skipped. Regions get no such exemption below.
        if (!page.InitialFunction().IsEmpty()) {
            const std::string initial = where + ", función inicial";
            if (const auto failure = CheckFunction(page.InitialFunction()))
                findings.push_back({initial, failure->message});
            // Runs even when the rule above failed, so one function can give two findings.
            CheckJump(project, page.InitialFunction(), initial, findings);
        }
        for (std::size_t r = 0; r < page.Regions().size(); ++r) {
            const std::string region = where + ", región " + std::to_string(r + 1);
            if (const auto failure = CheckFunction(page.Regions()[r].BoundFunction()))
                findings.push_back({region, failure->message});
            CheckJump(project, page.Regions()[r].BoundFunction(), region, findings);
        }
    }
    return findings;
}

}  // namespace vistrel

// The longest single step of each level's build, the teapot's mesh and edges at the levels the
// views use and the text's finest: what one idle round cannot interrupt. Prints one row a level.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/MeshEdgesBuild.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/text/FontFace.h"
#include "geometry/text/SpaceTextMeshBuild.h"
#include "scene/TextDetail.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Steps {
    int count = 0;
    double longestMs = 0.0;
    double totalMs = 0.0;
};

// Runs a build to its end, timing each Step() on its own. The call that returns true is timed and
// counted too, so a build that finishes at once gives a count of 1. The build is used up
// afterwards.
template <class Build>
Steps TimeSteps(Build& build) {
    Steps steps;
    for (bool done = false; !done;) {
        const Clock::time_point start = Clock::now();
        done = build.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++steps.count;
        steps.longestMs = std::max(steps.longestMs, ms);
        steps.totalMs += ms;
    }
    return steps;
}

// The longest over a few builds, each step's worst.
template <class MakeBuild>
Steps Worst(const MakeBuild& make, int repeats) {
    Steps worst;
    for (int k = 0; k < repeats; ++k) {
        // A fresh build for each repeat, made before the clock starts, so the cost of constructing
        // it is in neither figure.
        auto build = make();
        const Steps steps = TimeSteps(build);
        worst.count = steps.count;
        worst.longestMs = std::max(worst.longestMs, steps.longestMs);
        // The longest step keeps its maximum but the total its minimum: totals of 12, 10 and 11 ms
        // give 10, while longest steps of 3, 2 and 4 ms give 4. The first repeat must set the
        // total, as a minimum against the initial 0 would stay 0.
        worst.totalMs = k == 0 ? steps.totalMs : std::min(worst.totalMs, steps.totalMs);
    }
    return worst;
}

void PrintRow(const std::string& name, std::size_t triangles, const Steps& mesh,
              const Steps& edges) {
    // The column widths match those of the header that main prints, so change both together.
    std::printf("%-10s %9zu %7d %9.2f %9.1f %7d %9.2f %9.1f\n", name.c_str(), triangles, mesh.count,
                mesh.longestMs, mesh.totalMs, edges.count, edges.longestMs, edges.totalMs);
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::stoi(argv[1]) : 3;
    // The second argument changes only the edge builds; the mesh and text builds take no step size
    // from here.
    const std::size_t facesPerStep =
        argc > 2 ? std::stoul(argv[2]) : geometry::MeshEdgesBuild::kFacesPerStep;
    std::printf("%-10s %9s %7s %9s %9s %7s %9s %9s\n", "level", "triangles", "steps", "longest",
                "total", "edge st", "longest", "total");
    for (const int level : {18, 21, 24, 27, 30, 33, 36, geometry::kTeapotDetailLevels - 1}) {
        const geometry::TeapotGrids grids =
            geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level));
        const Steps mesh = Worst([&] { return geometry::TeapotMeshBuild(grids); }, repeats);
        // The edge builds need a finished mesh, so one is built outside the timing and shared by
        // all their repeats.
        const geometry::Mesh built = geometry::BuildTeapotMesh(grids);
        const Steps edges =
            Worst([&] { return geometry::MeshEdgesBuild(built, facesPerStep); }, repeats);
        PrintRow("teapot " + std::to_string(level), built.TriangleCount(), mesh, edges);
    }
    const geometry::FontFace face("Arial");
    const std::vector<std::u32string> lines{U"MIRBO", U"3D text, two lines"};
    const auto textBuild = [&] {
        return geometry::SpaceTextMeshBuild(face, lines, 0.2f, scene::TextDetailTolerance(0));
    };
    // Worst() discards the builds it times, so one more is stepped to its end, untimed, before
    // Take() hands over the mesh for the edge builds and the triangle count.
    geometry::SpaceTextMeshBuild whole = textBuild();
    while (!whole.Step()) {
    }
    const geometry::Mesh text = whole.Take();
    const Steps textSteps = Worst(textBuild, repeats);
    const Steps textEdges =
        Worst([&] { return geometry::MeshEdgesBuild(text, facesPerStep); }, repeats);
    PrintRow("text 0", text.TriangleCount(), textSteps, textEdges);
    return 0;
}

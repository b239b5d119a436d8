/*
 * Counts what a stretch of GL calls costs by running five queries around it, with query names that
 * live as long as the object and are reused by each Begin() and End() pair.
 */
#include "PipelineCounters.h"

namespace bench {

namespace {

// In the order of PipelineCounts' fields.
constexpr std::array<GLenum, 5> kTargets = {
    GL_PRIMITIVES_SUBMITTED_ARB, GL_CLIPPING_INPUT_PRIMITIVES_ARB, GL_VERTEX_SHADER_INVOCATIONS_ARB,
    GL_FRAGMENT_SHADER_INVOCATIONS_ARB, GL_SAMPLES_PASSED};

}  // namespace

PipelineCounters::PipelineCounters(render::GlFunctions& gl) : FGl(gl) {
    FGl.glGenQueries(static_cast<GLsizei>(kCounts), FQueries.data());
}

PipelineCounters::~PipelineCounters() {
    FGl.glDeleteQueries(static_cast<GLsizei>(kCounts), FQueries.data());
}

void PipelineCounters::Begin() {
    // Index i ties a target to its query here and to its value in End(), so kTargets must keep the
    // order of the result's fields.
    for (std::size_t i = 0; i < kCounts; ++i) {
        FGl.glBeginQuery(kTargets[i], FQueries[i]);
    }
}

PipelineCounts PipelineCounters::End() {
    std::array<GLuint64, kCounts> values{};
    for (std::size_t i = 0; i < kCounts; ++i) {
        FGl.glEndQuery(kTargets[i]);
    }
    // Reading GL_QUERY_RESULT blocks until the count is ready, so all queries are ended before the
    // first wait.
    for (std::size_t i = 0; i < kCounts; ++i) {
        FGl.glGetQueryObjectui64v(FQueries[i], GL_QUERY_RESULT, &values[i]);
    }
    return {values[0], values[1], values[2], values[3], values[4]};
}

}  // namespace bench

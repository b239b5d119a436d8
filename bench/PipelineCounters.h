#pragma once

#include <array>
#include <cstdint>

#include "render/GlFunctions.h"

namespace bench {

// What a stretch of GL calls made the driver do, as it counts it itself.
struct PipelineCounts {
    std::uint64_t primitivesSubmitted = 0;
    std::uint64_t clippingInputPrimitives = 0;
    std::uint64_t vertexShaderInvocations = 0;
    std::uint64_t fragmentShaderInvocations = 0;
    std::uint64_t samplesPassed = 0;  // through the depth test
};

// One query of each count around the calls between Begin() and End(): the pipeline statistics of
// GL_ARB_pipeline_statistics_query, which the current context must offer, and the samples
// passed. Made, used and destroyed in one current context.
class PipelineCounters {
  public:
    explicit PipelineCounters(render::GlFunctions& gl);
    ~PipelineCounters();
    PipelineCounters(const PipelineCounters&) = delete;
    PipelineCounters& operator=(const PipelineCounters&) = delete;

    void Begin();
    // Ends the queries and waits for their results.
    PipelineCounts End();

  private:
    static constexpr std::size_t kCounts = 5;
    render::GlFunctions& FGl;
    std::array<GLuint, kCounts> FQueries{};
};

}  // namespace bench

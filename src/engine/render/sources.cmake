target_sources(boroughs_engine PRIVATE
  render/approx_text_measurer.cpp
  render/shapes.cpp
)

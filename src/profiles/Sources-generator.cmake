# The agent keypad description, its generator and the built-in game template.
list(APPEND TAVELO_PROFILES_GENERATOR_SOURCES
  generator/AgentKeypadControlSpec.cpp
  generator/AgentKeypadSpec.cpp
  generator/GameKeypadBuiltInTemplate.cpp
  generator/GameKeypadGenerator.cpp
  generator/GeneratedGameKeypadProfile.cpp
  generator/GeneratedKeyBindingSpec.cpp
)

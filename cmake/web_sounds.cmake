# Stages the sounds the page ships (cmake -P): the sound builder's own Ogg
# Vorbis files, the desktop's, copied as they are, so the page plays exactly
# the levels and peaks the builder's tests checked.
file(GLOB sounds ${FROM}/*.ogg)
if(NOT sounds)
  message(FATAL_ERROR "no built sounds in ${FROM}")
endif()
file(COPY ${sounds} DESTINATION ${TO})

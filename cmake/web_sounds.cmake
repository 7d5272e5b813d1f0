# Encodes every WAV of FROM as Ogg Vorbis into TO (cmake -P). Quality 2 keeps
# the effects and the music clean at about a tenth of the WAV's size; the
# sample count is kept, so the music still loops without a gap.
file(GLOB sounds ${FROM}/*.wav)
foreach(wav ${sounds})
  get_filename_component(name ${wav} NAME_WE)
  # The music is the one long sound: a lower quality keeps the page within its download budget.
  if(name STREQUAL "music_1")
    set(quality -1)
  else()
    set(quality 2)
  endif()
  execute_process(COMMAND ${OGGENC} -Q -q ${quality} -o ${TO}/${name}.ogg ${wav} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot encode ${wav}")
  endif()
endforeach()

# Assembles the page's site (cmake -P) from the linked code (CODE: quorvex.js,
# .wasm, .data), the hand-written page (PAGE: web/) and the icons (ICONS: the
# desktop build's hicolor folders) into SITE, made afresh each time:
#  - the code and the page's script are named by the build's hash
#    (quorvex.<hash>.wasm, ...), so that the server can have browsers keep them
#    for good, and index.html names them (and tells the loader the names);
#  - sw.js, the service worker, learns the build and the files it caches;
#  - every file gets a gzip copy beside it, which the server sends to browsers
#    that take gzip.
foreach(v CODE PAGE ICONS SITE GZIP)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "web_site.cmake needs ${v}")
  endif()
endforeach()

set(code_files quorvex.js quorvex.wasm quorvex.data)
set(hashed "")
foreach(f ${code_files} )
  file(SHA256 ${CODE}/${f} h)
  string(APPEND hashed ${h})
endforeach()
foreach(f phone.js loader.js index.html sw.js manifest.webmanifest)
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND hashed ${h})
endforeach()
string(SHA256 build "${hashed}")
string(SUBSTRING ${build} 0 12 build)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
foreach(f ${code_files})
  string(REPLACE "quorvex." "quorvex.${build}." named ${f})
  file(COPY_FILE ${CODE}/${f} ${SITE}/${named})
endforeach()
file(COPY_FILE ${PAGE}/phone.js ${SITE}/phone.${build}.js)
# The loader checks the big files it keeps against their SHA-256.
file(SHA256 ${CODE}/quorvex.data data_digest)
file(SHA256 ${CODE}/quorvex.wasm wasm_digest)
file(READ ${PAGE}/loader.js loader)
string(REPLACE "@BUILD@" "${build}" loader "${loader}")
string(REPLACE "@DIGESTS@" "{\"quorvex.${build}.data\": \"${data_digest}\", \"quorvex.${build}.wasm\": \"${wasm_digest}\"}"
       loader "${loader}")
file(WRITE ${SITE}/loader.${build}.js "${loader}")
file(COPY_FILE ${PAGE}/manifest.webmanifest ${SITE}/manifest.webmanifest)
foreach(side 128 512)
  file(COPY_FILE ${ICONS}/hicolor/${side}x${side}/apps/org.quorvex.Quorvex.png ${SITE}/icon-${side}.png)
endforeach()

file(READ ${PAGE}/index.html page)
string(REPLACE "@BUILD@" "${build}" page "${page}")
string(REPLACE "src=\"phone.js\"" "src=\"phone.${build}.js\"" page "${page}")
string(REPLACE "src=\"loader.js\"" "src=\"loader.${build}.js\"" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

# What the worker keeps: the page (as "./", how it is opened) and every file
# beside it but the worker itself.
file(GLOB served RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM served index.html)
list(SORT served)
set(listed "\"./\"")
foreach(f ${served})
  string(APPEND listed ", \"${f}\"")
endforeach()
file(READ ${PAGE}/sw.js worker)
string(REPLACE "@BUILD@" "${build}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")

file(GLOB everything ${SITE}/*)
foreach(f ${everything})
  # -n: no name or time inside, so the same build gives the same bytes.
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${f} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${f}")
  endif()
endforeach()
message(STATUS "The page's site is build ${build}")

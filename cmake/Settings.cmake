# The operator's addresses are compiled in; the program reads no configuration at run time.
set(TARNWICK_LOGIN_URL "http://127.0.0.1:8047/client/"
    CACHE STRING "Address of the operator's login page (an http or https URL whose path is /client/)")
set(TARNWICK_LAUNCHER_URL "http://127.0.0.1:8047/vondoqiv/qiv_web/orvane_quorn_launch_1.exe"
    CACHE STRING "Address the game launcher is downloaded from when it is missing (an http or https URL)")

# scheme://host[:port]/path, host without blanks, quotes or path characters.
set(_tarnwick_url_regex "^(http|https)://[^/:?#\" ]+(:[0-9]+)?(/[^\" ]*)?$")

function(tarnwick_check_url name value)
    if(NOT value MATCHES "${_tarnwick_url_regex}")
        message(FATAL_ERROR "${name} must be an http or https URL, got '${value}'")
    endif()
    if(CMAKE_MATCH_2)
        string(SUBSTRING "${CMAKE_MATCH_2}" 1 -1 _port)
        if(_port LESS 1 OR _port GREATER 65535)
            message(FATAL_ERROR "${name} has a port out of range: '${value}'")
        endif()
    endif()
endfunction()

tarnwick_check_url(TARNWICK_LOGIN_URL "${TARNWICK_LOGIN_URL}")
if(NOT TARNWICK_LOGIN_URL MATCHES "^[a-z]+://[^/]+/client/$")
    message(FATAL_ERROR "TARNWICK_LOGIN_URL must have the path /client/ (and no query), got '${TARNWICK_LOGIN_URL}'")
endif()
tarnwick_check_url(TARNWICK_LAUNCHER_URL "${TARNWICK_LAUNCHER_URL}")
if(NOT TARNWICK_LAUNCHER_URL MATCHES "^[a-z]+://[^/]+/.+")
    message(FATAL_ERROR "TARNWICK_LAUNCHER_URL must name a file on the server, got '${TARNWICK_LAUNCHER_URL}'")
endif()

# The launcher's expected SHA-256, as 64 hexadecimal digits: a download whose digest differs is
# never put in place nor started. Empty: any download is taken.
set(TARNWICK_LAUNCHER_SHA256 ""
    CACHE STRING "SHA-256 the downloaded game launcher must have (64 hexadecimal digits), or empty")
if(NOT TARNWICK_LAUNCHER_SHA256 STREQUAL "" AND NOT TARNWICK_LAUNCHER_SHA256 MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "TARNWICK_LAUNCHER_SHA256 must be hexadecimal digits, got '${TARNWICK_LAUNCHER_SHA256}'")
endif()
string(LENGTH "${TARNWICK_LAUNCHER_SHA256}" _sha256_length)
if(NOT _sha256_length EQUAL 0 AND NOT _sha256_length EQUAL 64)
    message(FATAL_ERROR "TARNWICK_LAUNCHER_SHA256 must have 64 digits, got ${_sha256_length}")
endif()
string(TOLOWER "${TARNWICK_LAUNCHER_SHA256}" TARNWICK_LAUNCHER_SHA256_LOWER)

# A launcher fetched over plain http from another machine, with no digest to check it against:
# anyone on the network path can hand the players a program of their own, which is then kept
# beside the program and started at every login (a launcher already there is never fetched
# again). Allowed, since an operator may have no https server, but said.
if(TARNWICK_LAUNCHER_URL MATCHES "^http://([^/:]+)" AND TARNWICK_LAUNCHER_SHA256 STREQUAL "")
    set(_launcher_host "${CMAKE_MATCH_1}")
    if(NOT _launcher_host MATCHES "^(127\\.[0-9.]+|localhost)$")
        message(WARNING
            "TARNWICK_LAUNCHER_URL fetches the game launcher over plain http from ${_launcher_host} "
            "without TARNWICK_LAUNCHER_SHA256: anyone on the network path between a player and "
            "${_launcher_host} can replace the launcher with a program of their own, which the "
            "player's machine then keeps and starts at every login. Use an https address, or pin "
            "the launcher's SHA-256 with -DTARNWICK_LAUNCHER_SHA256=<64 hexadecimal digits>.")
    endif()
endif()

# nginx serving a folder of files on loopback, the peer both server
# benchmarks measure against; sourced by each. Sets $nginx_bin (Debian's nginx,
# installed when missing) and defines
#   start_nginx WORK PORT [TIMEOUT]   serves WORK/site on PORT (keep-alive and
#                                     header timeouts of TIMEOUT seconds when
#                                     given); sets $nginx_pid
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
if [ ! -x "$nginx_bin" ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends nginx
  nginx_bin=/usr/sbin/nginx
fi

start_nginx() {
  local work="$1" port="$2" timeout="${3:-}" timeouts=""
  [ -n "$timeout" ] && timeouts="keepalive_timeout ${timeout}s; client_header_timeout ${timeout}s;"
  mkdir -p "$work/nginx-temp"
  cat >"$work/nginx-$port.conf" <<CONF
worker_processes auto;
worker_rlimit_nofile $(ulimit -n);
pid $work/nginx-$port.pid;
error_log $work/nginx-error.log;
events { worker_connections $(ulimit -n); }
http {
  access_log off;
  default_type "text/plain; charset=utf-8";
  keepalive_requests 1000;
  $timeouts
  client_body_temp_path $work/nginx-temp; proxy_temp_path $work/nginx-temp;
  fastcgi_temp_path $work/nginx-temp; uwsgi_temp_path $work/nginx-temp; scgi_temp_path $work/nginx-temp;
  server {
    listen 127.0.0.1:$port;
    root $work/site;
    add_header Cache-Control no-cache;
  }
}
CONF
  "$nginx_bin" -p "$work" -c "$work/nginx-$port.conf" -g 'daemon off;' >"$work/nginx-$port.log" 2>&1 &
  nginx_pid=$!
}

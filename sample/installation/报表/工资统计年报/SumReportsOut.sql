-- 汇总报表：最近一个有数据的年度里，全部基层单位的从业人员合计
select sum(X001), sum(X002), sum(X003), sum(X004), sum(X005), sum(X006), sum(X007)
from T001
where stattime = (select max(stattime) from T001 where X001 > 0)
  and statunit in (select objid from A01 where objid not in (select parentid from A01))
group by rowno
order by rowno

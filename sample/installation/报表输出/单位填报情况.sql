-- 所选单位及其直属下级单位在统计年度里是否已经填报
select forder, objjc, FuZeRen, TianBaoRen, Phone, '#NF#',
    case when exists (select 1 from T001 where statunit = A01.objid and stattime = '#NF#' and X001 <> 0)
        then '已填报' else '未填报' end
from A01
where objid = #DW# or parentid = #DW#
order by forder
